#pragma once

namespace Engine {

class TypeRegistry;

// The camera module's content types: Camera, CameraBrain, VirtualCamera.
void RegisterCameraTypes(TypeRegistry& registry);

} // namespace Engine
