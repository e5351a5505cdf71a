#pragma once

#include "engine/camera/camera.h"
#include "engine/content/initializable.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/camera/transitions/to_raft_transition.h"
#include "game/utilities/transform_saver.h"

#include <vector>

namespace Engine {
class Node;
}

namespace Packages::Cam::Scripts {

class CameraAction;

// A camera rig of the game's own: runs designer-listed camera actions on the camera node it sits on, once
// when it is created and then once per frame and once per physics step while it may tick. It moves its
// node directly, so it belongs on a camera node that no camera brain drives. It offers the container's
// initialisation but initialises itself when created; it is not bound in the container.
class CameraController : public Engine::Component, public Engine::IInitializable {
public:
    std::vector<Engine::Ref<CameraAction>> initialize;
    std::vector<Engine::Ref<CameraAction>> tick;
    std::vector<Engine::Ref<CameraAction>> fixedTick;
    Engine::Ref<Transitions::ToRaftTransition> toRaftTransition;

    // Remembers the node and its camera, initialises the actions of `initialize` in order, then saves the
    // node's local placement for Reset.
    void Initialize() override;
    void StartFollow() { _canTick = true; }
    void StopFollow() { _canTick = false; }
    // Ticks again and puts the node back at the local placement saved by Initialize.
    void Reset();
    // Runs the raft transition from here to the raft and waits for the move time it chose; the caller
    // starts the routine. Logs and ends at once without a transition or a raft.
    Engine::Routine MoveToRaft(Engine::Node* raft);

    Engine::Node* Transform() const { return _transform.Get(); }
    // The engine camera on the node, if any (read by the fit actions).
    Engine::Camera* Camera() const { return _camera.Get(); }
    bool CanTick() const { return _canTick; }

    Engine::Vec3 LocalPosition() const;
    void SetLocalPosition(const Engine::Vec3& position);
    Engine::Vec3 Position() const;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    void TickAll(const std::vector<Engine::Ref<CameraAction>>& actions);

    Engine::Ref<Engine::Node> _transform;
    Engine::Ref<Engine::Camera> _camera;
    Utilities::TransformSaver _transformSaver;
    bool _canTick = false;
};

} // namespace Packages::Cam::Scripts
