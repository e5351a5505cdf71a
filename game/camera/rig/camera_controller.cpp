/*
 * Drives lists of camera actions from the component's own callbacks. Creation initialises the rig
 * and opens the gate that both update callbacks check; StopFollow closes it, and StartFollow or
 * Reset opens it again. The raft move is separate: it hands the node to a transition and waits.
 */
#include "game/camera/rig/camera_controller.h"

#include "engine/camera/camera.h"
#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/camera/rig/camera_action.h"
#include "game/camera/transitions/to_raft_transition.h"

namespace Packages::Cam::Scripts {

void CameraController::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("initialize", initialize);
    visitor.Field("tick", tick);
    visitor.Field("fixedTick", fixedTick);
    visitor.Field("toRaftTransition", toRaftTransition);
}

void CameraController::OnCreate() {
    Initialize();
    _canTick = true;
}

void CameraController::Initialize() {
    // The camera and node are stored before the loop because actions may read them through the
    // controller, as the orthographic fit does.
    _camera = GetNode().GetComponent<Engine::Camera>();
    _transform = &GetNode();
    for (const Engine::Ref<CameraAction>& action : initialize) {
        if (CameraAction* present = action.Get()) {
            present->Initialize(*this);
        }
    }
    // Saved after the actions, so Reset restores the placement they produced.
    _transformSaver = Utilities::TransformSaver();
    _transformSaver.SaveLocal(GetNode());
}

void CameraController::OnUpdate() {
    if (_canTick) {
        TickAll(tick);
    }
}

void CameraController::OnFixedUpdate() {
    if (_canTick) {
        TickAll(fixedTick);
    }
}

void CameraController::TickAll(const std::vector<Engine::Ref<CameraAction>>& actions) {
    for (const Engine::Ref<CameraAction>& action : actions) {
        if (CameraAction* present = action.Get()) {
            present->Tick(*this);
        }
    }
}

// The actions' own Reset is not called here, so state such as a follow speed carries on.
void CameraController::Reset() {
    _canTick = true;
    _transformSaver.LoadLocal(GetNode());
}

Engine::Routine CameraController::MoveToRaft(Engine::Node* raft) {
    Transitions::ToRaftTransition* transition = toRaftTransition.Get();
    if (!transition || !raft) {
        Engine::Log::Error(GetNode().Name() + ": CameraController cannot move to the raft without " +
                           (transition ? "a raft" : "a toRaftTransition"));
        co_return;
    }
    // Run must come before Duration, which it sets. The wait covers the move only, so a longer
    // turn may still be running afterwards.
    transition->Run(GetNode(), *raft);
    co_await Engine::WaitForSeconds(transition->Duration());
}

Engine::Vec3 CameraController::LocalPosition() const {
    return GetNode().LocalPosition();
}

void CameraController::SetLocalPosition(const Engine::Vec3& position) {
    GetNode().SetLocalPosition(position);
}

Engine::Vec3 CameraController::Position() const {
    return GetNode().Position();
}

} // namespace Packages::Cam::Scripts
