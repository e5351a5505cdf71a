#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ui {

// The animated texts, counters and the gesture hint content can name.
void RegisterAnimatedTextTypes(Engine::TypeRegistry& registry);

} // namespace Ui
