#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Gameplay::Feedbacks {

// The hit feedbacks, pooled effect spawners, slow motion, win and show effects and the small node
// helpers content can name.
void RegisterFeedbackTypes(Engine::TypeRegistry& registry);

} // namespace Gameplay::Feedbacks
