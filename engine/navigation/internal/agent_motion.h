#pragma once

#include "engine/core/mathf.h"
#include "engine/core/vector3.h"
#include "engine/navigation/internal/tiled_nav_mesh.h"
#include "engine/navigation/nav_mesh_path_status.h"

#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <vector>

// Only the navigation module's own sources include this header (it pulls in Detour).
namespace Engine::NavigationDetail {

// The mesh agents are on and the version it had; a version the agent has not seen means its polygons
// may be gone (a rebuild, a carve, another mesh), so it plans again.
struct MeshView {
    TiledNavMesh* mesh = nullptr;
    uint64_t version = 0;
};

// An agent's designer settings as the motion reads them.
struct AgentSettings {
    float speed = 0;
    float acceleration = 0;
    float stoppingDistance = 0;
    float radius = 0;
    float height = 0;
};

// One agent's path and movement. The path is a corridor of polygons from the agent to its target; the
// agent walks the straight line through the corridor's corners, at a speed that accelerates up to the
// top speed and brakes so that it comes to rest just inside its stopping distance. It moves exactly
// along that line and looks up the corridor polygon under each new position, so it never snags on
// polygon edges or vertices the line touches. No crowd: agents do not avoid each other, which keeps them
// cheap and independent of each other's order.
class AgentMotion {
public:
    AgentMotion();

    const Vec3& Position() const { return _position; }
    // The agent was put at `position` from outside; it plans again from there before it next moves.
    void Place(const Vec3& position);

    // Plans from the current position to `destination` at once. True when a complete or partial path
    // was found; otherwise the destination is kept and the status is invalid.
    bool SetDestination(const MeshView& view, const Vec3& destination, const AgentSettings& settings);
    // Moves to the mesh point nearest to `position` without a path, dropping the destination. False (and
    // nothing changes) when no mesh point is near.
    bool Warp(const MeshView& view, const Vec3& position, const AgentSettings& settings);
    void ResetPath();
    // Speed and velocity to zero at once; the path stays.
    void Halt();
    // Plans again when the mesh changed since the path was planned (or the agent was placed).
    void Revalidate(const MeshView& view, const AgentSettings& settings);
    // Moves along the path by one step of dt seconds; true when the position changed.
    bool Advance(const MeshView& view, float dt, const AgentSettings& settings, bool stopped);

    bool HasDestination() const { return _hasDestination; }
    const Vec3& Destination() const { return _destination; }
    bool HasPath() const { return _hasPath; }
    NavMeshPathStatus Status() const { return _status; }
    float RemainingDistance() const { return _remaining; }
    const Vec3& Velocity() const { return _velocity; }
    // The corners ahead on the path (at most MaxCorners), ending with the path's end when it is near.
    // Call after Revalidate with the current mesh.
    std::vector<Vec3> Corners();

    static constexpr int MaxCorners = 16;

private:
    // Plans to the kept destination on the view's mesh.
    bool Plan(const MeshView& view, const AgentSettings& settings);
    // The corners ahead from the current position, over a window of the corridor; when the window
    // reaches the end of the path, the remaining distance is measured from them exactly.
    void UpdateCorners();
    // Length of the whole path from the current position.
    float PathLength() const;
    // Moves the agent to `point` (on the corner line ahead) and drops the corridor polygons behind it.
    void MoveTo(const Vec3& point);
    Vec3 Corner(int index) const {
        return {_corners[index * 3], _corners[index * 3 + 1], _corners[index * 3 + 2]};
    }
    size_t PolygonsLeft() const { return _path.size() - _head; }

    dtQueryFilter _filter;
    TiledNavMesh* _mesh = nullptr;
    uint64_t _meshVersion = 0; // 0: plan again before moving

    std::vector<dtPolyRef> _path; // the corridor; polygons before _head are behind the agent
    size_t _head = 0;
    Vec3 _target; // the end of the path, on its last polygon

    Vec3 _position;
    Vec3 _destination;
    Vec3 _velocity;
    float _speed = 0;
    float _remaining = 0;
    bool _hasDestination = false;
    bool _hasPath = false;
    NavMeshPathStatus _status = NavMeshPathStatus::PathComplete;

    float _corners[MaxCorners * 3]{};
    int _cornerCount = 0;
    bool _cornersReachEnd = false;
};

} // namespace Engine::NavigationDetail
