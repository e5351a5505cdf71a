#include "engine/navigation/internal/agent_motion.h"

#include "engine/navigation/internal/detour_util.h"

#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>

namespace Engine::NavigationDetail {

namespace {

// Corners are looked up over this many corridor polygons ahead; past them the remaining distance is
// carried from the plan (the agent walks exactly the planned line, so it stays exact).
constexpr size_t kCornerWindow = 48;
// Corners closer than this (on the ground) count as reached, as Detour's corridor treats them.
constexpr float kCornerReached = 0.01f;
// An agent with a stopping distance comes to rest this far inside it (at most half of it), so that its
// remaining distance ends strictly below the stopping distance.
constexpr float kRestInside = 0.05f;

// How far from the mesh an agent or a destination may be and still count as on it: a body width
// sideways (at least a unit), a body height up or down (at least a unit).
Vec3 PlacementReach(const AgentSettings& settings) {
    const float side = std::max(2.0f * std::max(settings.radius, 0.0f), 1.0f);
    const float up = std::max(settings.height, 1.0f);
    return {side, up, side};
}

float GroundDistanceSquared(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

} // namespace

AgentMotion::AgentMotion() : _filter(MakeFilter(NavMeshArea::AllAreas)) {
    _path.reserve(TiledNavMesh::MaxPathPolygons);
}

void AgentMotion::Place(const Vec3& position) {
    _position = position;
    _meshVersion = 0;
}

bool AgentMotion::SetDestination(const MeshView& view, const Vec3& destination,
                                 const AgentSettings& settings) {
    _hasDestination = true;
    _destination = destination;
    return Plan(view, settings);
}

bool AgentMotion::Plan(const MeshView& view, const AgentSettings& settings) {
    _mesh = view.mesh;
    _meshVersion = view.version;
    _hasPath = false;
    _status = NavMeshPathStatus::PathInvalid;
    _remaining = Mathf::Infinity;
    _path.clear();
    _head = 0;
    _cornerCount = 0;
    _cornersReachEnd = false;
    if (!_mesh) {
        return false;
    }
    const Vec3 reach = PlacementReach(settings);
    MeshPoint start;
    if (!_mesh->FindNearest(_position, reach, NavMeshArea::AllAreas, start)) {
        return false;
    }
    MeshPoint end;
    const bool endOnMesh = _mesh->FindNearest(_destination, reach, NavMeshArea::AllAreas, end);
    if (!endOnMesh && !_mesh->FindNearestAnywhere(_destination, NavMeshArea::AllAreas, end)) {
        return false;
    }
    PolygonPath path;
    if (!_mesh->FindPath(start, end, NavMeshArea::AllAreas, path)) {
        return false;
    }
    _path.assign(path.polygons.begin(), path.polygons.end());
    _target = path.reachesEnd ? end.position : _mesh->ClosestPointOnPolygon(_path.back(), end.position);
    _position = start.position;
    _hasPath = true;
    _status = path.reachesEnd && endOnMesh ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    _remaining = PathLength();
    UpdateCorners();
    return true;
}

float AgentMotion::PathLength() const {
    return _mesh->StraightPathLength(_position, _target, {_path.data() + _head, PolygonsLeft()});
}

bool AgentMotion::Warp(const MeshView& view, const Vec3& position, const AgentSettings& settings) {
    MeshPoint point;
    if (!view.mesh ||
        !view.mesh->FindNearest(position, PlacementReach(settings), NavMeshArea::AllAreas, point)) {
        return false;
    }
    ResetPath();
    Halt();
    _mesh = view.mesh;
    _meshVersion = view.version;
    _position = point.position;
    return true;
}

void AgentMotion::ResetPath() {
    _hasDestination = false;
    _hasPath = false;
    _status = NavMeshPathStatus::PathComplete;
    _remaining = 0;
    _path.clear();
    _head = 0;
    _cornerCount = 0;
    _cornersReachEnd = false;
}

void AgentMotion::Halt() {
    _speed = 0;
    _velocity = Vec3::Zero();
}

void AgentMotion::Revalidate(const MeshView& view, const AgentSettings& settings) {
    if (view.version == _meshVersion) {
        return;
    }
    // The polygons under the path may have changed: plan again to the same destination.
    if (_hasDestination) {
        Plan(view, settings);
    } else {
        _mesh = view.mesh;
        _meshVersion = view.version;
        _hasPath = false;
    }
}

void AgentMotion::UpdateCorners() {
    _cornerCount = 0;
    _cornersReachEnd = false;
    if (!_hasPath || PolygonsLeft() == 0) {
        return;
    }
    const size_t window = std::min(PolygonsLeft(), kCornerWindow);
    const bool windowReachesEnd = _head + window == _path.size();
    const Vec3 end =
        windowReachesEnd ? _target : _mesh->ClosestPointOnPolygon(_path[_head + window - 1], _target);
    float from[3], to[3];
    ToFloats(_position, from);
    ToFloats(end, to);
    float points[(MaxCorners + 1) * 3];
    unsigned char flags[MaxCorners + 1];
    int count = 0;
    if (dtStatusFailed(_mesh->Query()->findStraightPath(from, to, &_path[_head], static_cast<int>(window),
                                                        points, flags, nullptr, &count, MaxCorners + 1))) {
        count = 0;
    }
    // The first point is the agent itself; corners right on top of it are reached already.
    int first = 0;
    while (first < count && GroundDistanceSquared(FromFloats(&points[first * 3]), _position) <=
                                kCornerReached * kCornerReached) {
        ++first;
    }
    for (int i = first; i < count; ++i) {
        std::copy_n(&points[i * 3], 3, &_corners[_cornerCount * 3]);
        ++_cornerCount;
    }
    const bool endInList = count > 0 && (flags[count - 1] & DT_STRAIGHTPATH_END) && count <= MaxCorners;
    _cornersReachEnd = windowReachesEnd && (endInList || _cornerCount == 0);
    if (_cornersReachEnd) {
        float remaining = 0;
        Vec3 at = _position;
        for (int i = 0; i < _cornerCount; ++i) {
            remaining += Vec3::Distance(at, Corner(i));
            at = Corner(i);
        }
        _remaining = _cornerCount > 0 ? remaining : Vec3::Distance(_position, _target);
    }
}

void AgentMotion::MoveTo(const Vec3& point) {
    // The point lies on the corner line, inside the corridor: the first corridor polygon it is over is
    // the one it is on. Rounding can leave it a hair outside every polygon; then the nearest one holds it.
    float wanted[3];
    ToFloats(point, wanted);
    const size_t limit = std::min(_path.size(), _head + kCornerWindow);
    size_t best = _head;
    float bestDistance = Mathf::Infinity;
    float bestPoint[3] = {point.x, point.y, point.z};
    for (size_t i = _head; i < limit; ++i) {
        float closest[3];
        bool over = false;
        if (dtStatusFailed(_mesh->Query()->closestPointOnPoly(_path[i], wanted, closest, &over))) {
            continue;
        }
        if (over) {
            best = i;
            std::copy_n(closest, 3, bestPoint);
            break;
        }
        const float distance = Vec3::SqrDistance(point, FromFloats(closest));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            std::copy_n(closest, 3, bestPoint);
        }
    }
    _head = best;
    _position = FromFloats(bestPoint);
}

bool AgentMotion::Advance(const MeshView& view, float dt, const AgentSettings& settings, bool stopped) {
    Revalidate(view, settings);
    if (!_hasPath || stopped) {
        Halt();
        return false;
    }
    if (!(dt > 0.0f)) {
        return false;
    }
    const float stopping = std::max(settings.stoppingDistance, 0.0f);
    if (_speed == 0.0f && _remaining < stopping) {
        _velocity = Vec3::Zero();
        return false; // at rest inside the stopping distance
    }

    UpdateCorners();
    // Accelerate towards the top speed; brake so as to come to rest just inside the stopping distance
    // (on the end itself without one), and slow to a stop once inside it.
    const float acceleration = std::max(settings.acceleration, 0.0f);
    const float brakingRoom = std::max(_remaining - stopping + std::min(kRestInside, 0.5f * stopping), 0.0f);
    const float wanted = _remaining < stopping ? 0.0f
                                               : std::min(std::max(settings.speed, 0.0f),
                                                          std::sqrt(2.0f * acceleration * brakingRoom));
    _speed = _speed < wanted ? std::min(_speed + acceleration * dt, wanted)
                             : std::max(_speed - acceleration * dt, wanted);
    if (_speed <= 0.0f || (_cornerCount == 0 && !_cornersReachEnd)) {
        Halt();
        return false;
    }

    // Walk the corner line by this step, turning at the corners it passes.
    const float step = _speed * dt;
    float walked = 0;
    bool atEnd = false;
    Vec3 next = _position;
    for (int i = 0; i < _cornerCount; ++i) {
        const Vec3 corner = Corner(i);
        const float toCorner = Vec3::Distance(next, corner);
        if (step - walked < toCorner) {
            next = next + (corner - next) * ((step - walked) / toCorner);
            walked = step;
            break;
        }
        walked += toCorner;
        next = corner;
        if (i == _cornerCount - 1 && _cornersReachEnd) {
            atEnd = true;
        }
    }
    if (_cornerCount == 0) {
        walked = Vec3::Distance(_position, _target);
        next = _target;
        atEnd = true;
    }

    const Vec3 before = _position;
    MoveTo(next);
    _velocity = (_position - before) * (1.0f / dt);
    _remaining = std::max(_remaining - walked, 0.0f);
    if (atEnd) {
        _speed = 0;
        _remaining = Vec3::Distance(_position, _target);
    }
    return Vec3::SqrDistance(_position, before) > 0.0f;
}

std::vector<Vec3> AgentMotion::Corners() {
    std::vector<Vec3> corners;
    if (!_hasPath) {
        return corners;
    }
    UpdateCorners();
    corners.reserve(static_cast<size_t>(_cornerCount));
    for (int i = 0; i < _cornerCount; ++i) {
        corners.push_back(Corner(i));
    }
    return corners;
}

} // namespace Engine::NavigationDetail
