/*
 * Steers the node's navigation agent and reports how each destination turns out. A delayed request
 * runs as a routine that enables the agent, samples the mesh and ends in SetDestination, which
 * marks the destination as live. OnUpdate then polls the agent and raises the events, using three
 * flags to keep each to one raise per destination. Initialize has to run first, because without a
 * cached agent the requests and the polling do nothing.
 */
#include "game/navigation/nav_mesh_move_controller.h"

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/scene/node.h"
#include "game/utilities/wait_for_frames.h"

namespace Packages::Move::Scripts {

NavMeshMoveController* NavMeshMoveController::Initialize() {
    _agent = GetNode().GetComponent<Engine::NavMeshAgent>();
    _obstacle = GetNode().GetComponent<Engine::NavMeshObstacle>();
    return this;
}

bool NavMeshMoveController::AgentEnabled() const {
    const Engine::NavMeshAgent* agent = _agent.Get();
    return agent && agent->Enabled();
}

void NavMeshMoveController::SetDestinationDelayed(const Engine::Vec3& destination, float maxDistance) {
    if (!GetNode().ActiveInHierarchy()) {
        return;
    }
    _finished = false;
    _pathCalled = false;
    // Keeps OnUpdate from raising PathNotAvailable until SetDestination has really handed a point
    // to the agent.
    _hasDestination = false;
    StartRoutine(SetDestinationDelayedWaiter(destination, maxDistance));
}

// Takes the destination by value because the routine can outlive the caller's vector; a reference
// would dangle after the two-frame wait.
Engine::Routine NavMeshMoveController::SetDestinationDelayedWaiter(Engine::Vec3 destination,
                                                                   float maxDistance) {
    if (!AgentEnabled()) {
        co_await Engine::Wait(Utilities::WaitForFrames(2));
    }
    ActivateAgent();
    // When no mesh point is found, SetDestination is not reached, so this request leaves
    // _hasDestination unset and raises no PathNotAvailable of its own.
    TrySetDestination(destination, maxDistance);
}

bool NavMeshMoveController::TrySetDestination(const Engine::Vec3& position, float maxDistance) {
    Engine::Vec3 point = position;
    if (!AgentEnabled() || !GetSamplePosition(point, maxDistance)) {
        return false;
    }
    SetDestination(point);
    return true;
}

void NavMeshMoveController::SetDestination(const Engine::Vec3& destination) {
    _finished = false;
    _pathCalled = false;
    _hasDestination = true;
    if (Engine::NavMeshAgent* agent = _agent.Get()) {
        agent->SetDestination(destination);
        agent->SetIsStopped(false);
    }
}

void NavMeshMoveController::Stop() {
    if (Engine::NavMeshAgent* agent = _agent.Get()) {
        agent->SetIsStopped(true);
    }
}

void NavMeshMoveController::ActivateAgent() {
    if (Engine::NavMeshAgent* agent = _agent.Get()) {
        agent->SetEnabled(true);
    }
}

void NavMeshMoveController::DeactivateAgent() {
    // Comes first so that a request still waiting its two frames cannot switch the agent on again
    // afterwards.
    StopAllRoutines();
    if (AgentEnabled()) {
        _agent->SetIsStopped(true);
        _agent->SetEnabled(false);
    }
}

void NavMeshMoveController::ActivateObstacle() {
    // A waiting delayed request would otherwise enable the agent while the obstacle is on.
    StopAllRoutines();
    if (Engine::NavMeshObstacle* obstacle = _obstacle.Get()) {
        obstacle->SetEnabled(true);
    }
}

void NavMeshMoveController::DeactivateObstacle() {
    if (Engine::NavMeshObstacle* obstacle = _obstacle.Get()) {
        obstacle->SetEnabled(false);
    }
}

bool NavMeshMoveController::IsDestinationReached() const {
    // Strict, unlike the test in OnUpdate: with a stopping distance of 0.5 and exactly 0.5
    // remaining, DestinationReached is raised but this answers false.
    return AgentEnabled() && _agent->RemainingDistance() < _agent->stoppingDistance;
}

bool NavMeshMoveController::GetSamplePosition(Engine::Vec3& position, float maxDistance) const {
    Engine::NavMeshHit hit;
    if (!Engine::NavMesh::SamplePosition(position, maxDistance, hit, Engine::NavMesh::AllAreas)) {
        return false;
    }
    position = hit.position;
    return true;
}

float NavMeshMoveController::Speed() const {
    const Engine::NavMeshAgent* agent = _agent.Get();
    return agent ? agent->Velocity().Magnitude() : 0.0f;
}

void NavMeshMoveController::OnUpdate() {
    if (!AgentEnabled()) {
        return;
    }
    Engine::NavMeshAgent& agent = *_agent;
    // Read once for both tests below. They need opposite statuses, so one update raises at most
    // one of the two events.
    const Engine::NavMeshPathStatus status = agent.PathStatus();
    if (!_finished && agent.RemainingDistance() <= agent.stoppingDistance &&
        status == Engine::NavMeshPathStatus::PathComplete) {
        // Set before the raise, so a handler that requests the next destination clears the flag
        // and its reset is not overwritten.
        _finished = true;
        DestinationReached.Raise();
    }
    if (_hasDestination && !_pathCalled && AgentEnabled() &&
        status != Engine::NavMeshPathStatus::PathComplete) {
        _pathCalled = true;
        PathNotAvailable.Raise();
    }
}

} // namespace Packages::Move::Scripts
