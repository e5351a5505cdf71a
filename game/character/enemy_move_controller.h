#pragma once

#include "engine/core/event.h"
#include "engine/core/quat.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"
#include "game/navigation/nav_mesh_move_controller.h"

namespace Gameplay::Character {

// A rival's walking on the navigation mesh, through the NavMeshMoveController on its root node. The rival
// states set a target, Activate to walk there and listen to Arrived, which is raised on every frame the
// mover is active and the agent stands strictly within its stopping distance (so a listener that must act
// once deactivates the mover or moves the target). A target more than 1 from the mesh is dropped by the
// wrapper while the mover stays active.
//
//   mover->SetTargetPosition(spot);
//   mover->Activate();
//   mover->Arrived.Add(this, &EnemyMoveState::TryStartAttack);
class EnemyMoveController : public Engine::Component {
public:
    Engine::Event<> Arrived;

    // Degrees per second of scaled frame time; designer-set.
    float rotationSpeed = 360.0f;

    Packages::Move::Scripts::NavMeshMoveController* NavMesh() const { return _navMesh.Get(); }
    bool IsActive() const { return _isActive; }
    const Engine::Vec3& TargetPosition() const { return _targetPosition; }

    void OnCreate() override;
    void OnUpdate() override;

    void SetTargetPosition(const Engine::Vec3& position) { _targetPosition = position; }
    // Active, then the walk to the target is requested.
    void Activate();
    // Inactive, then the agent halts where it is.
    void Deactivate();
    // Turns about the vertical axis towards hitPoint by at most rotationSpeed x frame time degrees, never
    // past it and never tilting; with hitPoint straight above or below, the rotation stays.
    void RotateTo(const Engine::Vec3& hitPoint);
    void RotateTo(const Engine::Quat& targetRotation);
    // Puts the agent (and the node) on the mesh point nearest to position, without a path. Without an
    // enabled agent or a mesh point nearby the node is left where it is and the miss is logged.
    void Warp(const Engine::Vec3& position);

    // Designer field: "rotationSpeed".
    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    // How far from the mesh a target may lie and still be walked to.
    static constexpr float MaxDistanceToMesh = 1.0f;

    Engine::Ref<Packages::Move::Scripts::NavMeshMoveController> _navMesh;
    Engine::Vec3 _targetPosition;
    bool _isActive = false;
};

} // namespace Gameplay::Character
