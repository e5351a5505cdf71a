/*
 * Enters the component types of this module in the registry the caller passes in, and keeps no
 * state.
 */
#include "engine/camera/camera_types.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/type_registry.h"

namespace Engine {

void RegisterCameraTypes(TypeRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<CameraBrain>();
    registry.Register<VirtualCamera>();
}

} // namespace Engine
