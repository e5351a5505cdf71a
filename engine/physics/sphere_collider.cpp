/*
 * Turns a sphere's local radius and centre into world geometry, and calls ShapeChanged when the
 * setter or a field visitor alters the radius.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/content/field_visitor.h"
#include "engine/core/world_limits.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void SphereCollider::SetRadius(float radius) {
    if (radius == _radius) {
        return;
    }
    _radius = radius;
    ShapeChanged();
}

void SphereCollider::Reflect(FieldVisitor& visitor) {
    Collider::Reflect(visitor);
    // Copied before the visit because the visitor may write the field; an unchanged radius then
    // raises no ShapeChanged.
    const float radius = _radius;
    visitor.Field("radius", _radius).Range(0.0f, WorldLimits::MaxExtent * 0.5f);
    if (_radius != radius) {
        ShapeChanged();
    }
}

ColliderGeometry SphereCollider::WorldGeometry() const {
    const Node& node = GetNode();
    const Vec3& scale = node.LossyScale();
    ColliderGeometry geometry;
    geometry.shape = ColliderShape::Sphere;
    geometry.center = node.TransformPoint(Center());
    geometry.rotation = node.Rotation();
    // Absolute values keep the radius positive on a mirrored node: 0.5 under scale (1, -3, 2)
    // gives 1.5.
    geometry.radius = std::abs(_radius) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return geometry;
}

} // namespace Engine
