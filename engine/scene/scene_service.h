#pragma once

#include <cstdint>

namespace Engine {

class Scene;

// The engine modules' slots in the frame, in the order Scene::Tick runs them (see scene.h).
enum class FramePhase : uint8_t {
    PhysicsStep, // once per fixed step, after OnFixedUpdate: the physics step and its contact callbacks
    Input,       // once per frame, before the updates
    Tweens,      // after OnUpdate and the update routines
    Navigation,  // agents move
    Animation,   // animators evaluate
    Camera,      // after OnLateUpdate: the camera brain
    Ui,          // layout and pointer events
    Render,      // drawing (windowed only)
    Count
};

// A per-scene engine module (physics world, navigation, animators, tweens, camera brain, UI, render).
// Made on first use through Scene::Service<T>() and destroyed with the scene after its nodes. A service
// registers for the phases it works in from its constructor with Scene::RegisterPhase.
class SceneService {
public:
    explicit SceneService(Scene& scene) : _scene(scene) {}
    virtual ~SceneService() = default;
    SceneService(const SceneService&) = delete;
    SceneService& operator=(const SceneService&) = delete;

    virtual void RunPhase(FramePhase /*phase*/) {}
    Scene& GetScene() const { return _scene; }

private:
    Scene& _scene;
};

} // namespace Engine
