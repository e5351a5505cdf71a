/*
 * Turns a local radius, full height and axis index into a world-space capsule. Setters and Reflect
 * store unscaled values and call ShapeChanged when one differs; WorldGeometry applies the node's
 * scale afresh on each call. The axis index subscripts the scale vector there, so the constructor,
 * SetDirection and Reflect all clamp it to 0..2.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/core/world_limits.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

int CapsuleCollider::ClampDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Error("CapsuleCollider: direction " + std::to_string(direction) +
                   " is not an axis (0 = x, 1 = y, 2 = z); using " +
                   std::to_string(std::clamp(direction, 0, 2)));
        return std::clamp(direction, 0, 2);
    }
    return direction;
}

void CapsuleCollider::SetRadius(float radius) {
    if (radius == _radius) {
        return;
    }
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == _height) {
        return;
    }
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // Clamping comes before the comparison, so 7 on a capsule already along axis 2 is logged but
    // causes no rebuild.
    direction = ClampDirection(direction);
    if (direction == _direction) {
        return;
    }
    _direction = direction;
    ShapeChanged();
}

void CapsuleCollider::Reflect(FieldVisitor& visitor) {
    Collider::Reflect(visitor);
    const float radius = _radius;
    const float height = _height;
    const int direction = _direction;
    visitor.Field("radius", _radius).Range(0.0f, WorldLimits::MaxExtent * 0.5f);
    visitor.Field("height", _height).Range(0.0f, WorldLimits::MaxExtent);
    visitor.Field("direction", _direction).Range(0, 2);
    // A reader has reported a bad axis; whatever wrote it, the shape only ever uses a real one.
    _direction = std::clamp(_direction, 0, 2);
    if (_radius != radius || _height != height || _direction != direction) {
        ShapeChanged();
    }
}

ColliderGeometry CapsuleCollider::WorldGeometry() const {
    const Node& node = GetNode();
    const Vec3& scale = node.LossyScale();
    const float along = std::abs(scale[_direction]);
    // The cross axes are found by wrapping modulo 3: direction 2 gives axes 0 and 1.
    const float across =
        std::max(std::abs(scale[(_direction + 1) % 3]), std::abs(scale[(_direction + 2) % 3]));
    ColliderGeometry geometry;
    geometry.shape = ColliderShape::Capsule;
    geometry.center = node.TransformPoint(Center());
    geometry.rotation = node.Rotation();
    geometry.axis = _direction;
    geometry.radius = std::abs(_radius) * across;
    // The height includes both caps, so the scaled radius comes off the scaled half height. At
    // scale 1, radius 0.5 and height 2 leave 0.5; height 0.8 would leave -0.1, which is raised to
    // 0, a sphere.
    geometry.halfSegment = std::max(0.0f, std::abs(_height) * along * 0.5f - geometry.radius);
    return geometry;
}

} // namespace Engine
