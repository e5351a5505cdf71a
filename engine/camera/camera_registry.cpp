#include "engine/camera/camera_registry.h"

#include "engine/camera/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace Engine {

namespace {
// Enabled, on a node that is or is about to be active: during a scene load a component's OnCreate can
// run before a camera later in the document has been enabled.
bool WillBeLive(const Camera& camera) {
    if (!camera.Enabled() || camera.IsDestroying()) {
        return false;
    }
    for (const Node* node = &camera.GetNode(); node; node = node->Parent()) {
        if (!node->ActiveSelf()) {
            return false;
        }
    }
    return true;
}
} // namespace

void CameraRegistry::Enabled(Camera& camera) {
    _enabled.push_back(&camera);
}

void CameraRegistry::Disabled(Camera& camera) {
    std::erase(_enabled, &camera);
}

Camera* CameraRegistry::Main() const {
    if (Camera* registered = _main.Get();
        registered && (registered->IsActiveAndEnabled() || WillBeLive(*registered))) {
        return registered;
    }
    for (Camera* camera : _enabled) {
        if (camera->GetNode().CompareTag(Camera::MainCameraTag)) {
            return camera;
        }
    }
    // None enabled yet: the first tagged camera in document order that is about to be.
    for (Camera* camera : GetScene().FindComponents<Camera>(true)) {
        if (camera->GetNode().CompareTag(Camera::MainCameraTag) && WillBeLive(*camera)) {
            return camera;
        }
    }
    return nullptr;
}

} // namespace Engine
