/*
 * Reduces the difference between two carve shapes to one distance, taking the largest single
 * change, not the sum, so small changes do not add up.
 */
#include "engine/navigation/internal/carve_shape.h"

#include "engine/core/mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine::NavigationDetail {

float CarveShapeChange(const CarveShape& a, const CarveShape& b) {
    if (a.kind != b.kind) {
        return Mathf::Infinity;
    }
    float change = Vec3::Distance(a.center, b.center);
    if (a.kind == CarveShape::Kind::Cylinder) {
        change = std::max({change, std::abs(a.radius - b.radius), std::abs(a.halfHeight - b.halfHeight)});
    } else {
        const Vec3 extents = a.halfExtents - b.halfExtents;
        change = std::max({change, std::abs(extents.x), std::abs(extents.y), std::abs(extents.z)});
        // A turn moves the box's corners by about its reach times the angle.
        const float reach = std::max(a.halfExtents.x, a.halfExtents.z);
        // With half extents x = 2 and z = 1, a turn of 0.1 radians counts as 0.2. Height plays no
        // part, as a yaw moves corners only sideways.
        change = std::max(change, reach * std::abs(a.yawRadians - b.yawRadians));
    }
    return change;
}

} // namespace Engine::NavigationDetail
