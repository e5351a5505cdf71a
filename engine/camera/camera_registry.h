#pragma once

#include "engine/core/ref.h"
#include "engine/scene/scene_service.h"

#include <vector>

namespace Engine {

class Camera;

// A scene's cameras: the enabled ones in the order they were enabled, and the one registered as main.
// Kept per scene, so a scene torn down or a second scene in a test never leaves cameras behind.
class CameraRegistry : public SceneService {
public:
    explicit CameraRegistry(Scene& scene) : SceneService(scene) {}

    void Enabled(Camera& camera);
    void Disabled(Camera& camera);
    void SetMain(Camera* camera) { _main = camera; }

    // The main camera as Camera::Main describes it.
    Camera* Main() const;

private:
    std::vector<Camera*> _enabled;
    Ref<Camera> _main;
};

} // namespace Engine
