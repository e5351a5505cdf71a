#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Gameplay::Transitions {

// The start-of-race transition content can name.
void RegisterTransitionTypes(Engine::TypeRegistry& registry);

} // namespace Gameplay::Transitions
