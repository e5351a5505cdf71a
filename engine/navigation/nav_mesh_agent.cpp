/*
 * Couples a scene node to a motion object that plans and walks paths on the navigation mesh.
 * Enabling registers the agent with the scene's navigation world and places the motion at the
 * node; a step then advances the motion and copies its position back to the node. After such a
 * write the node's placement version and position are recorded, so a later mismatch shows that
 * something else moved the node. Planning and stepping check for this first, so they start from
 * where the node really is.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/content/field_visitor.h"
#include "engine/core/quat.h"
#include "engine/navigation/internal/agent_motion.h"
#include "engine/navigation/navigation_world.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Engine {

namespace {

NavigationDetail::AgentSettings SettingsOf(const NavMeshAgent& agent) {
    return {agent.speed, agent.acceleration, agent.stoppingDistance, agent.radius, agent.height};
}

} // namespace

NavMeshAgent::NavMeshAgent() : _motion(std::make_unique<NavigationDetail::AgentMotion>()) {}

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::Reflect(FieldVisitor& visitor) {
    visitor.Field("speed", speed).Min(0.0f);
    visitor.Field("acceleration", acceleration).Min(0.0f);
    visitor.Field("angularSpeed", angularSpeed).Min(0.0f);
    visitor.Field("stoppingDistance", stoppingDistance).Min(0.0f);
    visitor.Field("radius", radius).Min(0.0f);
    visitor.Field("height", height).Min(0.0f);
    visitor.Field("updateRotation", updateRotation);
}

void NavMeshAgent::OnEnable() {
    _world = &GetScene().Service<NavigationWorld>();
    _world->AddAgent(*this);
    // Path and movement start afresh, but _isStopped is left alone, so a stop set earlier outlasts
    // disabling and enabling.
    _motion->ResetPath();
    _motion->Halt();
    _motion->Place(GetNode().Position());
    RecordPlacement();
}

// Must follow each write this component makes to the node; otherwise the next SyncFromNode would
// take the agent's own movement for an outside one and place the motion again.
void NavMeshAgent::RecordPlacement() {
    const Node& node = GetNode();
    _writtenPlacement = node.PlacementVersion();
    _writtenPosition = node.Position();
}

void NavMeshAgent::OnDisable() {
    if (_world) {
        _world->RemoveAgent(*this);
    }
    _world = nullptr;
    _motion->ResetPath();
    _motion->Halt();
}

void NavMeshAgent::SyncFromNode() {
    const Node& node = GetNode();
    const uint64_t placement = node.PlacementVersion();
    if (placement == _writtenPlacement) {
        return;
    }
    // A rotation alone also changes the placement; only a new position makes the agent start over.
    const bool moved = Vec3::SqrDistance(node.Position(), _writtenPosition) > 0.0f;
    // Recorded for a pure rotation too, so the next call returns at the version check.
    RecordPlacement();
    if (moved) {
        _motion->Place(node.Position());
    }
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    if (!IsActiveAndEnabled() || !_world) {
        return false;
    }
    SyncFromNode();
    return _motion->SetDestination(_world->CurrentMesh(), target, SettingsOf(*this));
}

Vec3 NavMeshAgent::Destination() const {
    return _motion->HasDestination() ? _motion->Destination() : Vec3::Zero();
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    _isStopped = stopped;
    if (stopped) {
        _motion->Halt();
    }
}

float NavMeshAgent::RemainingDistance() const {
    return _motion->RemainingDistance();
}

NavMeshPathStatus NavMeshAgent::PathStatus() const {
    return _motion->Status();
}

bool NavMeshAgent::HasPath() const {
    return _motion->HasPath();
}

Vec3 NavMeshAgent::Velocity() const {
    return _motion->Velocity();
}

bool NavMeshAgent::Warp(const Vec3& position) {
    if (!IsActiveAndEnabled() || !_world) {
        return false;
    }
    if (!_motion->Warp(_world->CurrentMesh(), position, SettingsOf(*this))) {
        return false;
    }
    // The motion may settle on a mesh point other than the requested one, so the node takes the
    // motion's position, not the argument.
    GetNode().SetPosition(_motion->Position());
    RecordPlacement();
    return true;
}

void NavMeshAgent::ResetPath() {
    _motion->ResetPath();
}

std::vector<Vec3> NavMeshAgent::PathCorners() const {
    if (!IsActiveAndEnabled() || !_world) {
        return {};
    }
    _motion->Revalidate(_world->CurrentMesh(), SettingsOf(*this));
    return _motion->Corners();
}

void NavMeshAgent::Step(const NavigationDetail::MeshView& view, float dt) {
    SyncFromNode();
    // On false the node is not written, so its placement version stays as it was.
    if (!_motion->Advance(view, dt, SettingsOf(*this), _isStopped)) {
        return;
    }
    Node& node = GetNode();
    const Vec3 velocity = _motion->Velocity();
    const Vec3 heading{velocity.x, 0.0f, velocity.z};
    // The limit is on squared length, so it means a horizontal speed above 0.0001; below that
    // there is no dependable direction to face and the rotation is kept.
    if (updateRotation && heading.SqrMagnitude() > 1e-8f) {
        // The turn is capped per step: 120 degrees per second over a 0.02 second step allows 2.4
        // degrees.
        const Quat turned =
            Quat::RotateTowards(node.Rotation(), Quat::LookRotation(heading), angularSpeed * dt);
        node.SetPositionAndRotation(_motion->Position(), turned);
    } else {
        node.SetPosition(_motion->Position());
    }
    RecordPlacement();
}

} // namespace Engine
