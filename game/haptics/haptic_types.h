#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Haptic::Scripts {

// The haptics and audio types content names, and the operations designers bind to controls.
void RegisterHapticTypes(Engine::TypeRegistry& registry);

} // namespace Haptic::Scripts
