#pragma once

#include "engine/core/quat.h"
#include "engine/core/vector3.h"

#include <cstdint>

namespace Engine {

enum class ColliderShape : uint8_t { Box, Sphere, Capsule };

// A collider's solid in world space with its node's scale applied: what queries test against and what
// the navigation build rasterises.
//
// Box: an oriented box of halfExtents about center, turned by rotation.
// Sphere: radius about center.
// Capsule: the points within radius of the segment through center along AxisDirection(), halfSegment to
// each side (halfSegment is 0 when the capsule is no longer than its diameter, i.e. a sphere).
struct ColliderGeometry {
    ColliderShape shape = ColliderShape::Box;
    Vec3 center;
    Quat rotation;
    Vec3 halfExtents;
    float radius = 0;
    float halfSegment = 0;
    int axis = 1; // capsule length along the node's local x (0), y (1) or z (2)

    Vec3 AxisDirection() const {
        return rotation * (axis == 0 ? Vec3::Right() : (axis == 2 ? Vec3::Forward() : Vec3::Up()));
    }
    Vec3 SegmentStart() const { return center - AxisDirection() * halfSegment; }
    Vec3 SegmentEnd() const { return center + AxisDirection() * halfSegment; }
};

} // namespace Engine
