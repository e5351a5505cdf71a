#pragma once

#include "engine/scene/scene_service.h"

namespace Engine {

// Samples Input once per frame in the input phase. Made with scene.Service<InputSystem>() by whoever
// needs input in a scene (the composition root, the UI event system, tests); one scene samples at a
// time. Destroying it (with its scene) forgets what was held, so a new scene starts with nothing pressed.
class InputSystem : public SceneService {
public:
    explicit InputSystem(Scene& scene);
    ~InputSystem() override;

    void RunPhase(FramePhase phase) override;
};

} // namespace Engine
