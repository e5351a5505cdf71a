/*
 * Keeps a box's full edge lengths in local units and tells the physics world when they differ
 * after an edit, while the world-space solid is worked out from the node's current placement on
 * each call and never stored.
 */
#include "engine/physics/box_collider.h"

#include "engine/content/field_visitor.h"
#include "engine/core/world_limits.h"
#include "engine/scene/node.h"

#include <cmath>

namespace Engine {

void BoxCollider::SetSize(const Vec3& size) {
    if (size == _size) {
        return;
    }
    _size = size;
    ShapeChanged();
}

void BoxCollider::Reflect(FieldVisitor& visitor) {
    Collider::Reflect(visitor);
    // Copied first because a visitor that reads content writes straight into _size; the comparison
    // at the end then asks for a rebuild only on a real difference.
    const Vec3 size = _size;
    visitor.Field("size", _size);
    if (_size.x < 0.0f || _size.y < 0.0f || _size.z < 0.0f) {
        visitor.RejectField("size", "edge lengths must be 0 or more");
    } else if (_size.x > WorldLimits::MaxExtent || _size.y > WorldLimits::MaxExtent ||
               _size.z > WorldLimits::MaxExtent) {
        visitor.RejectField("size", "edge lengths are at most " +
                                        std::to_string(static_cast<int>(WorldLimits::MaxExtent)) +
                                        " (the world the engine supports)");
    }
    if (_size != size) {
        ShapeChanged();
    }
}

ColliderGeometry BoxCollider::WorldGeometry() const {
    const Node& node = GetNode();
    const Vec3& scale = node.LossyScale();
    ColliderGeometry geometry;
    geometry.shape = ColliderShape::Box;
    geometry.center = node.TransformPoint(Center());
    geometry.rotation = node.Rotation();
    // The absolute value keeps mirrored nodes valid: an edge of 2 under scale -3 gives a half
    // extent of 3.
    geometry.halfExtents = {std::abs(_size.x * scale.x) * 0.5f, std::abs(_size.y * scale.y) * 0.5f,
                            std::abs(_size.z * scale.z) * 0.5f};
    return geometry;
}

} // namespace Engine
