#pragma once

namespace Engine {
class TypeRegistry;
} // namespace Engine

namespace Cam::Scripts {

// Registers the camera types content files name: CamerasSwitcher. Calling it again does nothing.
void RegisterCameraTypes(Engine::TypeRegistry& registry);

} // namespace Cam::Scripts
