#pragma once

namespace Engine {
class TypeRegistry;
} // namespace Engine

namespace Cam::Scripts {

// Registers the camera types content files name: the switcher, the camera rig with its actions,
// transitions, follow rules and effects, and the tuning cameras. Calling it again does nothing.
void RegisterCameraTypes(Engine::TypeRegistry& registry);

} // namespace Cam::Scripts
