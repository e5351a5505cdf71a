#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Engine {
class Node;
class VirtualCamera;
} // namespace Engine

namespace Cam::Scripts {

// Switches the view between the menu, race and finish virtual cameras by their nodes' active flags, so
// that after each switch exactly one of the three is active; the camera brain does the blending. Points
// the finish camera at each level's finish. The active flags are the only state.
class CamerasSwitcher : public Engine::Component {
public:
    Engine::Ref<Engine::VirtualCamera> menuCamera;
    Engine::Ref<Engine::VirtualCamera> gameplayCamera;
    Engine::Ref<Engine::VirtualCamera> finishCamera;

    void ToMenu();
    void ToGame();
    void ToFinish();
    // The finish camera follows and looks at `finishPoint` until the next call.
    void LoadFinish(Engine::Node* finishPoint);

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Cam::Scripts
