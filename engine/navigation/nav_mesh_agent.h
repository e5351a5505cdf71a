#pragma once

#include "engine/core/vector3.h"
#include "engine/navigation/nav_mesh_path_status.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class NavigationWorld;
namespace NavigationDetail {
class AgentMotion;
struct MeshView;
} // namespace NavigationDetail

// Walks its node over the scene's navigation mesh. A destination is planned at once (PathPending() is
// always false), so RemainingDistance() and PathStatus() are valid when SetDestination returns. In the
// frame's Navigation phase, on scaled time, the agent follows its path: it accelerates up to `speed`,
// brakes into the end and comes to rest inside `stoppingDistance`; it writes its node's position and,
// with updateRotation, turns the node towards its movement at `angularSpeed`.
//
// Stopping (SetIsStopped(true)) halts the agent where it is and keeps its path and destination; a new
// destination leaves the stop flag as it is. Warp moves the agent without a path and drops its
// destination. A node moved directly while the agent is enabled stays where it was put: the agent takes
// the new position as its own and plans from there. Disabling the agent drops its path; while it is
// disabled every call does nothing and answers the defaults (no path, no speed).
//
// Agents do not avoid each other. The mesh's clearance comes from its surface's agent radius; `radius`
// and `height` tell how far off the mesh the agent and its destinations may be and still be placed on it.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;          // top speed, units per second
    float acceleration = 8.0f;   // units per second squared, for speeding up and braking
    float angularSpeed = 120.0f; // degrees per second the node turns, with updateRotation
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool updateRotation = true;

    NavMeshAgent();
    ~NavMeshAgent() override;

    // Plans a path from the agent to target. True when a complete or partial path was found; false on a
    // disabled agent, without a mesh, or with the agent off the mesh (the status is then invalid).
    bool SetDestination(const Vec3& target);
    // The destination last set (zero when none).
    Vec3 Destination() const;
    bool IsStopped() const { return _isStopped; }
    void SetIsStopped(bool stopped);
    // Distance along the path from the agent to its end: 0 without a path, infinite when the last
    // destination could not be planned.
    float RemainingDistance() const;
    // Complete without a path; see NavMeshPathStatus.
    NavMeshPathStatus PathStatus() const;
    bool HasPath() const;
    bool PathPending() const { return false; }
    Vec3 Velocity() const;
    // Moves the agent (and its node) to the mesh point nearest to position, without a path, dropping its
    // destination. False, with nothing moved, on a disabled agent or when no mesh point is near.
    bool Warp(const Vec3& position);
    // Drops the path and the destination.
    void ResetPath();
    // The next corners of the path from the agent's position (at most 16), ending with the path's end
    // when that is among them. Empty without a path.
    std::vector<Vec3> PathCorners() const;

    // speed, acceleration, angularSpeed, stoppingDistance, radius, height (none negative), updateRotation.
    void Reflect(FieldVisitor& visitor) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;

    // One frame of movement (the world calls it in the Navigation phase).
    void Step(const NavigationDetail::MeshView& view, float dt);
    // Adopts the node's position when something else moved it since the agent last wrote it.
    void SyncFromNode();
    void RecordPlacement();

    std::unique_ptr<NavigationDetail::AgentMotion> _motion;
    NavigationWorld* _world = nullptr;
    // The node's placement when the agent last wrote or read it.
    uint64_t _writtenPlacement = 0;
    Vec3 _writtenPosition;
    bool _isStopped = false;
};

} // namespace Engine
