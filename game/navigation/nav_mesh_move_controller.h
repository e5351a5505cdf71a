#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace Packages::Move::Scripts {

// Hands destinations to the navigation agent on its own node and watches them: DestinationReached once
// per destination when a complete path has brought the agent within its stopping distance (inclusive),
// PathNotAvailable once per destination when the path is partial or invalid. A destination requested
// while the agent is disabled waits two frames, then the agent is switched on and the destination set in
// the same step; every request runs a routine of its own, and a later one does not cancel a waiting one.
//
//   mover->Initialize();
//   mover->SetDestinationDelayed(spot, 1.0f); // dropped when no mesh point lies within 1 of spot
class NavMeshMoveController : public Engine::Component {
public:
    Engine::Event<> DestinationReached;
    Engine::Event<> PathNotAvailable;

    // Caches the agent and the carving obstacle of this node.
    NavMeshMoveController* Initialize();

    Engine::NavMeshAgent* Agent() const { return _agent.Get(); }
    Engine::NavMeshObstacle* Obstacle() const { return _obstacle.Get(); }

    // Only while this node is active in the scene: clears the per-destination flags and starts the
    // delayed request; otherwise nothing happens.
    void SetDestinationDelayed(const Engine::Vec3& destination, float maxDistance);
    // False, leaving the agent's destination as it was, when the agent is disabled or no mesh point lies
    // within maxDistance of position; otherwise sets the nearest mesh point as destination.
    bool TrySetDestination(const Engine::Vec3& position, float maxDistance);
    // Plans to destination and releases the agent's stop.
    void SetDestination(const Engine::Vec3& destination);
    // Halts the agent where it is; its destination stays.
    void Stop();
    void ActivateAgent();
    // Stops this component's routines, then halts and disables the agent.
    void DeactivateAgent();
    // Stops this component's routines and switches the carving obstacle on.
    void ActivateObstacle();
    void DeactivateObstacle();
    // The agent is enabled and strictly closer to its path's end than its stopping distance; the path's
    // status does not matter.
    bool IsDestinationReached() const;
    // Replaces position by the nearest mesh point within maxDistance and answers true, or leaves it.
    bool GetSamplePosition(Engine::Vec3& position, float maxDistance) const;
    // Length of the agent's velocity.
    float Speed() const;

    void OnUpdate() override;

private:
    Engine::Routine SetDestinationDelayedWaiter(Engine::Vec3 destination, float maxDistance);
    bool AgentEnabled() const;

    Engine::Ref<Engine::NavMeshAgent> _agent;
    Engine::Ref<Engine::NavMeshObstacle> _obstacle;
    bool _finished = false;
    bool _pathCalled = false;
    bool _hasDestination = false;
};

} // namespace Packages::Move::Scripts
