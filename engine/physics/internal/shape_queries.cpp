#include "engine/physics/internal/shape_queries.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::PhysicsDetail {

namespace {

// Distances below this count as touching; the swept tests stop advancing there.
constexpr float kContactTolerance = 1e-5f;
constexpr int kMaxAdvanceSteps = 64;

Vec3 ClosestOnSegment(const Vec3& start, const Vec3& end, const Vec3& point) {
    const Vec3 segment = end - start;
    const float lengthSquared = segment.SqrMagnitude();
    if (lengthSquared <= 0.0f) {
        return start;
    }
    const float t = std::clamp(Vec3::Dot(point - start, segment) / lengthSquared, 0.0f, 1.0f);
    return start + segment * t;
}

Vec3 ClosestOnBox(const Vec3& center, const Quat& rotation, const Vec3& halfExtents, const Vec3& point) {
    Vec3 local = rotation.Inverse() * (point - center);
    local.x = std::clamp(local.x, -halfExtents.x, halfExtents.x);
    local.y = std::clamp(local.y, -halfExtents.y, halfExtents.y);
    local.z = std::clamp(local.z, -halfExtents.z, halfExtents.z);
    return center + rotation * local;
}

bool StartsInsideHit(const Vec3& origin, const Vec3& direction, CastHit& hit) {
    hit.distance = 0.0f;
    hit.point = origin;
    hit.normal = -direction;
    return true;
}

// First entry of a ray into a sphere, for a ray starting outside it.
bool RayEntersSphere(const Vec3& center, float radius, const Vec3& origin, const Vec3& direction, float& t) {
    const Vec3 m = origin - center;
    const float b = Vec3::Dot(m, direction);
    const float c = m.SqrMagnitude() - radius * radius;
    if (c > 0.0f && b > 0.0f) {
        return false;
    }
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) {
        return false;
    }
    t = std::max(0.0f, -b - std::sqrt(discriminant));
    return true;
}

// First entry of a ray starting outside a capsule given by its segment and radius; normal at the entry.
bool RayEntersCapsule(const Vec3& start, const Vec3& end, float radius, const Vec3& origin,
                      const Vec3& direction, float& bestT, Vec3& normal) {
    bool found = false;
    bestT = std::numeric_limits<float>::infinity();
    float t = 0.0f;
    if (RayEntersSphere(start, radius, origin, direction, t) && t < bestT) {
        bestT = t;
        normal = (origin + direction * t - start).Normalized();
        found = true;
    }
    if (RayEntersSphere(end, radius, origin, direction, t) && t < bestT) {
        bestT = t;
        normal = (origin + direction * t - end).Normalized();
        found = true;
    }
    const Vec3 axis = end - start;
    const float length = axis.Magnitude();
    if (length > 0.0f) {
        const Vec3 unit = axis / length;
        const Vec3 m = origin - start;
        const Vec3 directionAcross = direction - unit * Vec3::Dot(direction, unit);
        const Vec3 offsetAcross = m - unit * Vec3::Dot(m, unit);
        const float a = directionAcross.SqrMagnitude();
        if (a > 1e-12f) {
            const float b = Vec3::Dot(offsetAcross, directionAcross);
            const float c = offsetAcross.SqrMagnitude() - radius * radius;
            const float discriminant = b * b - a * c;
            if (discriminant >= 0.0f) {
                const float side = (-b - std::sqrt(discriminant)) / a;
                const float along = Vec3::Dot(m, unit) + side * Vec3::Dot(direction, unit);
                if (side >= 0.0f && along >= 0.0f && along <= length && side < bestT) {
                    bestT = side;
                    normal = (offsetAcross + directionAcross * side).Normalized();
                    found = true;
                }
            }
        }
    }
    return found;
}

// The shape grown by `inflate`: spheres and capsules stay closed-form for sphere casts.
bool RayVersusRounded(const ColliderGeometry& shape, float inflate, const Vec3& origin, const Vec3& direction,
                      float maxDistance, CastHit& hit) {
    const float radius = shape.radius + inflate;
    if (shape.shape == ColliderShape::Sphere) {
        if ((origin - shape.center).SqrMagnitude() <= radius * radius) {
            return StartsInsideHit(origin, direction, hit);
        }
        float t = 0.0f;
        if (!RayEntersSphere(shape.center, radius, origin, direction, t) || t > maxDistance) {
            return false;
        }
        hit.distance = t;
        hit.normal = (origin + direction * t - shape.center).Normalized();
        hit.point = shape.center + hit.normal * shape.radius;
        return true;
    }
    const Vec3 start = shape.SegmentStart();
    const Vec3 end = shape.SegmentEnd();
    if ((origin - ClosestOnSegment(start, end, origin)).SqrMagnitude() <= radius * radius) {
        return StartsInsideHit(origin, direction, hit);
    }
    float t = 0.0f;
    Vec3 normal;
    if (!RayEntersCapsule(start, end, radius, origin, direction, t, normal) || t > maxDistance) {
        return false;
    }
    const Vec3 center = origin + direction * t;
    hit.distance = t;
    hit.normal = normal;
    hit.point = ClosestOnSegment(start, end, center) + normal * shape.radius;
    return true;
}

bool RayVersusBox(const ColliderGeometry& shape, const Vec3& origin, const Vec3& direction, float maxDistance,
                  CastHit& hit) {
    const Quat inverse = shape.rotation.Inverse();
    const Vec3 o = inverse * (origin - shape.center);
    const Vec3 d = inverse * direction;
    const Vec3& h = shape.halfExtents;
    if (std::abs(o.x) <= h.x && std::abs(o.y) <= h.y && std::abs(o.z) <= h.z) {
        return StartsInsideHit(origin, direction, hit);
    }
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-12f) {
            if (std::abs(o[axis]) > h[axis]) {
                return false;
            }
            continue;
        }
        const float inverseD = 1.0f / d[axis];
        float t1 = (-h[axis] - o[axis]) * inverseD;
        float t2 = (h[axis] - o[axis]) * inverseD;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        if (t1 > enter) {
            enter = t1;
            enterAxis = axis;
            enterSign = d[axis] > 0.0f ? -1.0f : 1.0f;
        }
        exit = std::min(exit, t2);
        if (enter > exit) {
            return false;
        }
    }
    if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) {
        return false;
    }
    Vec3 localNormal;
    localNormal[enterAxis] = enterSign;
    hit.distance = enter;
    hit.point = origin + direction * enter;
    hit.normal = shape.rotation * localNormal;
    return true;
}

// Separation of two solids: the distance between them (0 when they overlap), the nearest point on the
// collider and the unit direction from it towards the query shape.
struct Separation {
    bool overlapping = false;
    float distance = 0;
    Vec3 pointOnShape;
    Vec3 normal;
};

void SetSeparation(const Vec3& onShape, const Vec3& onQuery, float shrink, Separation& out) {
    const Vec3 gap = onQuery - onShape;
    const float length = gap.Magnitude();
    out.distance = length - shrink;
    out.overlapping = out.distance <= 0.0f;
    out.normal = length > 0.0f ? gap / length : Vec3{};
    out.pointOnShape = onShape;
}

btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}
Vec3 FromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
btTransform ToBullet(const Vec3& position, const Quat& rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}

// Box against box or capsule by GJK on the exact (margin-free) boxes and the capsule's core segment.
void BoxSeparationByGjk(const ColliderGeometry& shape, const QueryBox& box, Separation& out) {
    btBoxShape queryShape(ToBullet(box.halfExtents));
    queryShape.setMargin(0.0f);
    const btTransform queryTransform = ToBullet(box.center, box.rotation);
    const btTransform shapeTransform = ToBullet(shape.center, shape.rotation);
    btGjkEpaSolver2::sResults results;
    bool separated = false;
    float shrink = 0.0f;
    if (shape.shape == ColliderShape::Box) {
        btBoxShape colliderShape(ToBullet(shape.halfExtents));
        colliderShape.setMargin(0.0f);
        separated = btGjkEpaSolver2::Distance(&colliderShape, shapeTransform, &queryShape, queryTransform,
                                              btVector3(1, 0, 0), results);
    } else {
        // Distance() measures the margin-free cores: the capsule's segment; its radius comes off after.
        const btScalar height = 2.0f * shape.halfSegment;
        btCapsuleShapeX capsuleX(shape.radius, height);
        btCapsuleShape capsuleY(shape.radius, height);
        btCapsuleShapeZ capsuleZ(shape.radius, height);
        const btConvexShape* capsule =
            shape.axis == 0 ? static_cast<btConvexShape*>(&capsuleX)
                            : (shape.axis == 2 ? static_cast<btConvexShape*>(&capsuleZ) : &capsuleY);
        separated = btGjkEpaSolver2::Distance(capsule, shapeTransform, &queryShape, queryTransform,
                                              btVector3(1, 0, 0), results);
        shrink = shape.radius;
    }
    if (!separated) {
        out.overlapping = true;
        out.distance = 0.0f;
        return;
    }
    const Vec3 onShape = FromBullet(results.witnesses[0]);
    const Vec3 onQuery = FromBullet(results.witnesses[1]);
    SetSeparation(onShape, onQuery, 0.0f, out);
    if (shrink > 0.0f) {
        out.pointOnShape = onShape + out.normal * shrink;
        out.distance -= shrink;
        out.overlapping = out.distance <= 0.0f;
    }
}

void BoxSeparation(const ColliderGeometry& shape, const QueryBox& box, Separation& out) {
    if (shape.shape == ColliderShape::Sphere) {
        const Vec3 onBox = ClosestOnBox(box.center, box.rotation, box.halfExtents, shape.center);
        const Vec3 gap = onBox - shape.center;
        const float length = gap.Magnitude();
        out.distance = length - shape.radius;
        out.overlapping = out.distance <= 0.0f;
        out.normal = length > 0.0f ? gap / length : Vec3{};
        out.pointOnShape = shape.center + out.normal * shape.radius;
        return;
    }
    BoxSeparationByGjk(shape, box, out);
}

void SphereSeparation(const ColliderGeometry& shape, const Vec3& center, float radius, Separation& out) {
    SetSeparation(ClosestPoint(shape, center), center, radius, out);
}

// Conservative advancement of a convex query shape along a unit direction: the separation is a convex
// function of the travelled distance, so stepping by separation / closing speed never passes the first
// contact and converges on it.
template <typename SeparationAt>
bool Advance(SeparationAt separationAt, const Vec3& origin, const Vec3& direction, float maxDistance,
             CastHit& hit) {
    float travelled = 0.0f;
    Separation separation;
    for (int step = 0; step < kMaxAdvanceSteps; ++step) {
        separationAt(direction * travelled, separation);
        if (separation.overlapping && travelled == 0.0f) {
            return StartsInsideHit(origin, direction, hit);
        }
        if (separation.distance <= kContactTolerance) {
            hit.distance = travelled;
            hit.point = separation.pointOnShape;
            hit.normal = separation.normal.SqrMagnitude() > 0.0f ? separation.normal : -direction;
            return true;
        }
        const float closing = -Vec3::Dot(direction, separation.normal);
        if (closing <= 1e-6f) {
            return false;
        }
        travelled += separation.distance / closing;
        if (travelled > maxDistance) {
            return false;
        }
    }
    return false;
}

} // namespace

Vec3 ClosestPoint(const ColliderGeometry& shape, const Vec3& point) {
    switch (shape.shape) {
    case ColliderShape::Box:
        return ClosestOnBox(shape.center, shape.rotation, shape.halfExtents, point);
    case ColliderShape::Sphere: {
        const Vec3 offset = point - shape.center;
        const float length = offset.Magnitude();
        return length <= shape.radius ? point : shape.center + offset * (shape.radius / length);
    }
    case ColliderShape::Capsule: {
        const Vec3 onSegment = ClosestOnSegment(shape.SegmentStart(), shape.SegmentEnd(), point);
        const Vec3 offset = point - onSegment;
        const float length = offset.Magnitude();
        return length <= shape.radius ? point : onSegment + offset * (shape.radius / length);
    }
    }
    return point;
}

void WorldBox(const ColliderGeometry& shape, Vec3& min, Vec3& max) {
    Vec3 extents;
    Vec3 center = shape.center;
    switch (shape.shape) {
    case ColliderShape::Box: {
        const Vec3 axisX = shape.rotation * Vec3::Right();
        const Vec3 axisY = shape.rotation * Vec3::Up();
        const Vec3 axisZ = shape.rotation * Vec3::Forward();
        const Vec3& h = shape.halfExtents;
        for (int i = 0; i < 3; ++i) {
            extents[i] = std::abs(axisX[i]) * h.x + std::abs(axisY[i]) * h.y + std::abs(axisZ[i]) * h.z;
        }
        break;
    }
    case ColliderShape::Sphere:
        extents = {shape.radius, shape.radius, shape.radius};
        break;
    case ColliderShape::Capsule: {
        const Vec3 half = shape.AxisDirection() * shape.halfSegment;
        extents = {std::abs(half.x) + shape.radius, std::abs(half.y) + shape.radius,
                   std::abs(half.z) + shape.radius};
        break;
    }
    }
    min = center - extents;
    max = center + extents;
}

bool Raycast(const ColliderGeometry& shape, const Vec3& origin, const Vec3& direction, float maxDistance,
             CastHit& hit) {
    if (shape.shape == ColliderShape::Box) {
        return RayVersusBox(shape, origin, direction, maxDistance, hit);
    }
    return RayVersusRounded(shape, 0.0f, origin, direction, maxDistance, hit);
}

bool SphereCast(const ColliderGeometry& shape, const Vec3& origin, float radius, const Vec3& direction,
                float maxDistance, CastHit& hit) {
    if (radius <= 0.0f) {
        return Raycast(shape, origin, direction, maxDistance, hit);
    }
    if (shape.shape != ColliderShape::Box) {
        return RayVersusRounded(shape, radius, origin, direction, maxDistance, hit);
    }
    return Advance(
        [&](const Vec3& offset, Separation& out) { SphereSeparation(shape, origin + offset, radius, out); },
        origin, direction, maxDistance, hit);
}

bool BoxCast(const ColliderGeometry& shape, const QueryBox& box, const Vec3& direction, float maxDistance,
             CastHit& hit) {
    return Advance(
        [&](const Vec3& offset, Separation& out) {
            QueryBox moved = box;
            moved.center = box.center + offset;
            BoxSeparation(shape, moved, out);
        },
        box.center, direction, maxDistance, hit);
}

bool SphereOverlaps(const ColliderGeometry& shape, const Vec3& center, float radius) {
    return (ClosestPoint(shape, center) - center).SqrMagnitude() <= radius * radius;
}

bool BoxOverlaps(const ColliderGeometry& shape, const QueryBox& box) {
    Separation separation;
    BoxSeparation(shape, box, separation);
    return separation.overlapping || separation.distance <= kContactTolerance;
}

} // namespace Engine::PhysicsDetail
