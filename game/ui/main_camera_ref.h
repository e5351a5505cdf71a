#pragma once

#include "engine/camera/camera.h"
#include "engine/core/ref.h"

namespace Ui::Components {

// The main camera as the markers keep it: found on first use and looked up again whenever the one kept
// is gone. Today's Camera::Main answers only once the camera is enabled, so an interface loaded before
// the camera would otherwise never find it.
class MainCameraRef {
public:
    Engine::Camera* Get() {
        if (!_camera) {
            _camera = Engine::Camera::Main();
        }
        return _camera.Get();
    }

private:
    Engine::Ref<Engine::Camera> _camera;
};

} // namespace Ui::Components
