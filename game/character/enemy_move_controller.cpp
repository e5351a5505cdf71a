/*
 * Walks a rival to a stored target by handing requests to the navigation wrapper found in
 * OnCreate, and reports arrival by polling that wrapper on each update. The active flag gates the
 * report, so Arrived is raised only between Activate and Deactivate. Without the wrapper the flag
 * still changes, but no walk is requested and no arrival is raised. Turning and warping do not
 * look at the flag.
 */
#include "game/character/enemy_move_controller.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"
#include "game/navigation/nav_mesh_move_controller.h"
#include "game/utilities/quaternion_extension.h"
#include "game/utilities/transform_extension.h"

namespace Gameplay::Character {

void EnemyMoveController::OnCreate() {
    auto* navMesh = GetNode().GetComponent<Packages::Move::Scripts::NavMeshMoveController>();
    if (!navMesh) {
        Engine::Log::Error("EnemyMoveController on '" + GetNode().Name() +
                           "': no NavMeshMoveController on the node; the rival cannot walk");
        return;
    }
    _navMesh = navMesh->Initialize();
}

void EnemyMoveController::OnUpdate() {
    auto* navMesh = _navMesh.Get();
    if (_isActive && navMesh && navMesh->IsDestinationReached()) {
        Arrived.Raise();
    }
}

void EnemyMoveController::Activate() {
    _isActive = true;
    // SetTargetPosition only stores the point, so it has to come before this call; changing the
    // point later requests no new walk until Activate runs again.
    if (auto* navMesh = _navMesh.Get()) {
        navMesh->SetDestinationDelayed(_targetPosition, MaxDistanceToMesh);
    }
}

void EnemyMoveController::Deactivate() {
    _isActive = false;
    if (auto* navMesh = _navMesh.Get()) {
        navMesh->Stop();
    }
}

void EnemyMoveController::RotateTo(const Engine::Vec3& hitPoint) {
    const Engine::Vec3 position = GetNode().Position();
    const Engine::Vec3 flat = Extensions::TransformExtension::WidthDepthDifference(hitPoint, position);
    // The length is squared, so the limit means a horizontal gap under 0.00001, too short to give
    // a direction to face.
    if (flat.SqrMagnitude() < 1e-10f) {
        return;
    }
    RotateTo(Extensions::QuaternionExtension::LookAtY(position, hitPoint));
}

void EnemyMoveController::RotateTo(const Engine::Quat& targetRotation) {
    Engine::Node& node = GetNode();
    // At 360 degrees per second a frame of 0.02 seconds turns the node by at most 7.2 degrees, so
    // a caller repeats this each frame until the turn is complete.
    node.SetRotation(Engine::Quat::RotateTowards(node.Rotation(), targetRotation,
                                                 rotationSpeed * Engine::Time::DeltaTime()));
}

void EnemyMoveController::Warp(const Engine::Vec3& position) {
    Engine::NavMeshAgent* agent = GetNode().GetComponent<Engine::NavMeshAgent>();
    if (agent && !agent->IsActiveAndEnabled()) {
        // A switched-off agent (a racer placed between races) takes up its node's place when it is switched
        // on again: the racer only needs to stand there.
        GetNode().SetPosition(position);
        return;
    }
    if (!agent || !agent->Warp(position)) {
        Engine::Log::Warning("EnemyMoveController on '" + GetNode().Name() +
                             "': no navigation mesh point to warp to; the racer stays where it was placed");
    }
}

void EnemyMoveController::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("rotationSpeed", rotationSpeed).Min(0.0f);
}

} // namespace Gameplay::Character
