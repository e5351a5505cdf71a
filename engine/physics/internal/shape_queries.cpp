#include "engine/physics/internal/shape_queries.h"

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

// An oriented box as its centre, unit axes and half extents.
struct OrientedBox {
    Vec3 center;
    Vec3 axes[3];
    Vec3 half;
};

OrientedBox MakeBox(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
    return {
        center, {rotation * Vec3::Right(), rotation * Vec3::Up(), rotation * Vec3::Forward()}, halfExtents};
}

float ProjectedRadius(const OrientedBox& box, const Vec3& axis) {
    return std::abs(Vec3::Dot(axis, box.axes[0])) * box.half.x +
           std::abs(Vec3::Dot(axis, box.axes[1])) * box.half.y +
           std::abs(Vec3::Dot(axis, box.axes[2])) * box.half.z;
}

// The axes that can separate two boxes: the face normals of each and the cross products of their edges
// (parallel edge pairs give no axis of their own). All unit length.
int SeparatingAxes(const OrientedBox& a, const OrientedBox& b, Vec3 (&axes)[15]) {
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        axes[count++] = a.axes[i];
        axes[count++] = b.axes[i];
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Vec3 cross = Vec3::Cross(a.axes[i], b.axes[j]);
            const float length = cross.Magnitude();
            if (length > 1e-5f) {
                axes[count++] = cross / length;
            }
        }
    }
    return count;
}

// Box `moving` travelling by t * direction against the fixed box `fixed`, exactly, by separating axes: on
// each axis the projections overlap for one interval of t; the boxes touch from the latest interval start
// to the earliest interval end. False when that span is empty. `normal` is the axis of the latest start,
// pointing from `fixed` towards `moving`. With a zero direction this is the overlap test (span unbounded).
bool SweptBoxes(const OrientedBox& fixed, const OrientedBox& moving, const Vec3& direction, float tolerance,
                float& enter, float& exit, Vec3& normal) {
    Vec3 axes[15];
    const int count = SeparatingAxes(fixed, moving, axes);
    enter = -std::numeric_limits<float>::infinity();
    exit = std::numeric_limits<float>::infinity();
    const Vec3 offset = moving.center - fixed.center;
    for (int i = 0; i < count; ++i) {
        const Vec3& axis = axes[i];
        const float start = Vec3::Dot(axis, offset);
        const float speed = Vec3::Dot(axis, direction);
        const float reach = ProjectedRadius(fixed, axis) + ProjectedRadius(moving, axis) + tolerance;
        if (std::abs(speed) < 1e-9f) {
            if (std::abs(start) > reach) {
                return false;
            }
            continue;
        }
        float t1 = (-reach - start) / speed;
        float t2 = (reach - start) / speed;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        if (t1 > enter) {
            enter = t1;
            normal = start + t1 * speed >= 0.0f ? axis : -axis;
        }
        exit = std::min(exit, t2);
        if (enter > exit) {
            return false;
        }
    }
    return true;
}

// A point where two touching (or overlapping) convex solids meet, by alternating projections from the
// first box's centre; it converges on a common point.
template <typename ProjectA, typename ProjectB> Vec3 MeetingPoint(Vec3 start, ProjectA onA, ProjectB onB) {
    Vec3 pointA = onA(start);
    for (int i = 0; i < 24; ++i) {
        const Vec3 pointB = onB(pointA);
        const Vec3 next = onA(pointB);
        if ((next - pointA).SqrMagnitude() < 1e-12f) {
            break;
        }
        pointA = next;
    }
    return pointA;
}

// Minimum of a convex function on [low, high] by golden-section search.
template <typename F> float MinimizeConvex(F f, float low, float high) {
    constexpr float kRatio = 0.6180339887f;
    float a = low;
    float b = high;
    float c = b - (b - a) * kRatio;
    float d = a + (b - a) * kRatio;
    float fc = f(c);
    float fd = f(d);
    for (int i = 0; i < 80 && b - a > 1e-7f * std::max(1.0f, std::abs(b)); ++i) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - (b - a) * kRatio;
            fc = f(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + (b - a) * kRatio;
            fd = f(d);
        }
    }
    const float middle = 0.5f * (a + b);
    float best = middle;
    float bestValue = f(middle);
    for (float candidate : {low, high}) {
        if (const float value = f(candidate); value < bestValue) {
            best = candidate;
            bestValue = value;
        }
    }
    return best;
}

// Nearest points of a segment and a box, exactly up to float precision: the distance from a point moving
// along the segment to a convex box is convex in its position. Searched in the box's own frame, where the
// nearest box point is a clamp.
void SegmentBoxClosest(const Vec3& start, const Vec3& end, const QueryBox& box, Vec3& onSegment,
                       Vec3& onBox) {
    const Quat inverse = box.rotation.Inverse();
    const Vec3 localStart = inverse * (start - box.center);
    const Vec3 localSpan = inverse * (end - start);
    const Vec3& h = box.halfExtents;
    const auto clampToBox = [&](const Vec3& p) {
        return Vec3{std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
    };
    const auto distanceAt = [&](float t) {
        const Vec3 point = localStart + localSpan * t;
        return (clampToBox(point) - point).SqrMagnitude();
    };
    const float t = localSpan.SqrMagnitude() > 0.0f ? MinimizeConvex(distanceAt, 0.0f, 1.0f) : 0.0f;
    const Vec3 localPoint = localStart + localSpan * t;
    onSegment = start + (end - start) * t;
    onBox = box.center + box.rotation * clampToBox(localPoint);
}

// The capsule's distance to the box (negative never: 0 and below mean touching or overlapping), with
// the nearest points' direction from the capsule towards the box.
void CapsuleBoxSeparation(const ColliderGeometry& capsule, const QueryBox& box, Separation& out) {
    Vec3 onSegment, onBox;
    SegmentBoxClosest(capsule.SegmentStart(), capsule.SegmentEnd(), box, onSegment, onBox);
    SetSeparation(onSegment, onBox, capsule.radius, out);
    out.pointOnShape = onSegment + out.normal * capsule.radius;
}

float CapsuleBoxGap(const ColliderGeometry& capsule, const QueryBox& box) {
    Separation separation;
    CapsuleBoxSeparation(capsule, box, separation);
    return separation.distance;
}

bool BoxCastAgainstBox(const ColliderGeometry& shape, const QueryBox& box, const Vec3& direction,
                       float maxDistance, CastHit& hit) {
    const OrientedBox fixed = MakeBox(shape.center, shape.rotation, shape.halfExtents);
    const OrientedBox moving = MakeBox(box.center, box.rotation, box.halfExtents);
    float enter = 0.0f;
    float exit = 0.0f;
    Vec3 normal;
    if (!SweptBoxes(fixed, moving, direction, 0.0f, enter, exit, normal) || exit < 0.0f ||
        enter > maxDistance) {
        return false;
    }
    if (enter <= 0.0f) {
        return StartsInsideHit(box.center, direction, hit);
    }
    const Vec3 movedCenter = box.center + direction * enter;
    hit.distance = enter;
    hit.normal = normal;
    hit.point = MeetingPoint(
        movedCenter,
        [&](const Vec3& p) { return ClosestOnBox(shape.center, shape.rotation, shape.halfExtents, p); },
        [&](const Vec3& p) { return ClosestOnBox(movedCenter, box.rotation, box.halfExtents, p); });
    return true;
}

// The capsule's gap to the moving box is exact (SegmentBoxClosest), so conservative advancement towards
// the separating plane never passes the first contact. A grazing pass can make it crawl; after a few
// steps the rest is settled on the gap itself, which is convex in the distance travelled: its least value
// ahead, then the first distance before that where it closes.
bool BoxCastAgainstCapsule(const ColliderGeometry& shape, const QueryBox& box, const Vec3& direction,
                           float maxDistance, CastHit& hit) {
    const auto separationAt = [&](float t, Separation& out) {
        QueryBox moved = box;
        moved.center = box.center + direction * t;
        CapsuleBoxSeparation(shape, moved, out);
    };
    const auto found = [&](float t, const Separation& separation) {
        hit.distance = t;
        hit.point = separation.pointOnShape;
        hit.normal = separation.normal.SqrMagnitude() > 0.0f ? separation.normal : -direction;
        return true;
    };
    Separation separation;
    separationAt(0.0f, separation);
    if (separation.distance <= 0.0f) {
        return StartsInsideHit(box.center, direction, hit);
    }
    // Past the capsule's far side along the direction (bounding spheres) the gap only grows.
    const float reach =
        std::min(maxDistance, Vec3::Dot(shape.center - box.center, direction) + shape.halfSegment +
                                  shape.radius + box.halfExtents.Magnitude());
    float travelled = 0.0f;
    for (int step = 0; step < 16; ++step) {
        if (separation.distance <= kContactTolerance) {
            return found(travelled, separation);
        }
        const float closing = -Vec3::Dot(direction, separation.normal);
        if (closing <= 1e-6f) {
            break; // moving along or away from the plane: the convex search below decides
        }
        travelled += separation.distance / closing;
        if (travelled > reach) {
            return false;
        }
        separationAt(travelled, separation);
    }
    const auto gapAt = [&](float t) {
        Separation at;
        separationAt(t, at);
        return at.distance;
    };
    const float nearest = MinimizeConvex(gapAt, travelled, std::max(travelled, reach));
    if (gapAt(nearest) > kContactTolerance) {
        return false;
    }
    float low = travelled; // gap open
    float high = nearest;
    for (int i = 0; i < 60 && high - low > 1e-7f * std::max(1.0f, high); ++i) {
        const float middle = 0.5f * (low + high);
        (gapAt(middle) > 0.0f ? low : high) = middle;
    }
    separationAt(high, separation);
    return found(high, separation);
}

void BoxSeparation(const ColliderGeometry& shape, const QueryBox& box, Separation& out) {
    const Vec3 onBox = ClosestOnBox(box.center, box.rotation, box.halfExtents, shape.center);
    const Vec3 gap = onBox - shape.center;
    const float length = gap.Magnitude();
    out.distance = length - shape.radius;
    out.overlapping = out.distance <= 0.0f;
    out.normal = length > 0.0f ? gap / length : Vec3{};
    out.pointOnShape = shape.center + out.normal * shape.radius;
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
    switch (shape.shape) {
    case ColliderShape::Box:
        return BoxCastAgainstBox(shape, box, direction, maxDistance, hit);
    case ColliderShape::Capsule:
        return BoxCastAgainstCapsule(shape, box, direction, maxDistance, hit);
    case ColliderShape::Sphere:
        break;
    }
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
    switch (shape.shape) {
    case ColliderShape::Box: {
        float enter = 0.0f;
        float exit = 0.0f;
        Vec3 normal;
        return SweptBoxes(MakeBox(shape.center, shape.rotation, shape.halfExtents),
                          MakeBox(box.center, box.rotation, box.halfExtents), Vec3{}, kContactTolerance,
                          enter, exit, normal);
    }
    case ColliderShape::Capsule: {
        // Most candidates are decided by the segment point nearest the box's centre: clear of the box's
        // bounding sphere, or inside the box itself.
        const Vec3 nearCenter = ClosestOnSegment(shape.SegmentStart(), shape.SegmentEnd(), box.center);
        const float reach = box.halfExtents.Magnitude() + shape.radius + kContactTolerance;
        if ((nearCenter - box.center).SqrMagnitude() > reach * reach) {
            return false;
        }
        if ((ClosestOnBox(box.center, box.rotation, box.halfExtents, nearCenter) - nearCenter)
                .SqrMagnitude() <= shape.radius * shape.radius) {
            return true;
        }
        return CapsuleBoxGap(shape, box) <= kContactTolerance;
    }
    case ColliderShape::Sphere:
        break;
    }
    Separation separation;
    BoxSeparation(shape, box, separation);
    return separation.overlapping || separation.distance <= kContactTolerance;
}

} // namespace Engine::PhysicsDetail
