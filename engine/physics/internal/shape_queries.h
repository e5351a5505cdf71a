#pragma once

// Exact geometry of the query shapes (ray, sphere, box) against collider solids. Engine-internal: the
// physics world runs these on the candidates its broadphase returns.

#include "engine/core/quat.h"
#include "engine/core/vector3.h"
#include "engine/physics/collider_geometry.h"

namespace Engine::PhysicsDetail {

struct CastHit {
    float distance = 0;
    Vec3 point;
    Vec3 normal;
};

// An oriented box used as a query shape.
struct QueryBox {
    Vec3 center;
    Vec3 halfExtents;
    Quat rotation;
};

Vec3 ClosestPoint(const ColliderGeometry& shape, const Vec3& point);
void WorldBox(const ColliderGeometry& shape, Vec3& min, Vec3& max);

// Casts along a unit direction up to maxDistance. A cast that starts inside (overlapping) the shape hits
// at distance 0 with point = origin and normal = -direction.
bool Raycast(const ColliderGeometry& shape, const Vec3& origin, const Vec3& direction, float maxDistance,
             CastHit& hit);
bool SphereCast(const ColliderGeometry& shape, const Vec3& origin, float radius, const Vec3& direction,
                float maxDistance, CastHit& hit);
bool BoxCast(const ColliderGeometry& shape, const QueryBox& box, const Vec3& direction, float maxDistance,
             CastHit& hit);

// Touching counts as overlapping.
bool SphereOverlaps(const ColliderGeometry& shape, const Vec3& center, float radius);
bool BoxOverlaps(const ColliderGeometry& shape, const QueryBox& box);

} // namespace Engine::PhysicsDetail
