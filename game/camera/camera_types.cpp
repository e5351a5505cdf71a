#include "game/camera/camera_types.h"

#include "engine/content/type_registry.h"
#include "game/camera/cameras_switcher.h"

namespace Cam::Scripts {

void RegisterCameraTypes(Engine::TypeRegistry& registry) {
    registry.Register<CamerasSwitcher>("CamerasSwitcher");
}

} // namespace Cam::Scripts
