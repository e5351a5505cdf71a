/*
 * Holds the settings shared by the collider shapes and ties each collider to its scene's physics
 * world. Enabling adds it to that world and disabling or destruction removes it; in between,
 * setters and Reflect mark its entry dirty through ShapeChanged. Bounds, ClosestPoint and
 * CheckContent ask the derived shape for fresh WorldGeometry, so they do not depend on the world's
 * entry.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/content_check.h"
#include "engine/content/field_visitor.h"
#include "engine/core/world_limits.h"
#include "engine/physics/internal/shape_queries.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Engine {

Collider::~Collider() {
    // Normally OnDisable has taken it out already; a half-destroyed collider must not be shown to anyone.
    if (_world) {
        _world->_impl->RemoveCollider(*this, false);
    }
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger == _isTrigger) {
        return;
    }
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    if (center == _center) {
        return;
    }
    _center = center;
    ShapeChanged();
}

void Collider::Reflect(FieldVisitor& visitor) {
    // The shapes call this before handling their own fields and compare those separately, so one
    // pass can mark the collider dirty twice.
    const bool isTrigger = _isTrigger;
    const Vec3 center = _center;
    visitor.Field("isTrigger", _isTrigger);
    visitor.Field("center", _center);
    if (!WorldLimits::InRange(_center)) {
        visitor.RejectField("center", "a collider's centre is within " +
                                          std::to_string(static_cast<int>(WorldLimits::MaxCoordinate)) +
                                          " of its node on every axis (the world the engine supports)");
    }
    if (_isTrigger != isTrigger || _center != center) {
        ShapeChanged();
    }
}

void Collider::CheckContent(ContentCheck& check) const {
    const ColliderGeometry geometry = WorldGeometry();
    // One formula serves all shapes because the fields a shape does not use stay zero. A box
    // yields its longest edge, not its diagonal; a capsule with radius 0.5 and half segment 0.5
    // yields its full length, 2.
    const float extent = 2.0f * std::max({geometry.halfExtents.x, geometry.halfExtents.y,
                                          geometry.halfExtents.z, geometry.radius + geometry.halfSegment});
    const char* field = geometry.shape == ColliderShape::Box ? "size" : "radius";
    // The finite test is needed besides the limit, since a NaN extent compares false with any
    // number.
    if (!std::isfinite(extent) || extent > WorldLimits::MaxExtent) {
        check.Fail(field, "with its nodes' scale the collider spans more than " +
                              std::to_string(static_cast<int>(WorldLimits::MaxExtent)) +
                              " (the world the engine supports)");
    } else if (!WorldLimits::InRange(geometry.center)) {
        check.Fail("center", "with its nodes' placement the collider lies more than " +
                                 std::to_string(static_cast<int>(WorldLimits::MaxCoordinate)) +
                                 " from the origin (the world the engine supports)");
    }
}

void Collider::ShapeChanged() {
    // A collider outside a world has nothing to mark, as when a shape's constructor calls
    // SetCenter.
    if (_world && _entry) {
        _world->_impl->MarkColliderDirty(*_entry);
    }
}

Rigidbody* Collider::AttachedRigidbody() const {
    // The walk starts at the collider's own node, so the nearest body wins. A disabled or inactive
    // body is passed over and the search goes on upwards. Nothing is cached: each call repeats the
    // walk.
    for (const Node* node = &GetNode(); node; node = node->Parent()) {
        for (size_t i = 0; i < node->ComponentCount(); ++i) {
            auto* body = dynamic_cast<Rigidbody*>(node->ComponentAt(i));
            if (body && body->IsActiveAndEnabled()) {
                return body;
            }
        }
    }
    return nullptr;
}

Engine::Bounds Collider::Bounds() const {
    Vec3 min;
    Vec3 max;
    PhysicsDetail::WorldBox(WorldGeometry(), min, max);
    return Engine::Bounds::FromMinMax(min, max);
}

Vec3 Collider::ClosestPoint(const Vec3& point) const {
    return PhysicsDetail::ClosestPoint(WorldGeometry(), point);
}

void Collider::OnEnable() {
    GetScene().Service<PhysicsWorld>()._impl->AddCollider(*this);
}

void Collider::OnDisable() {
    // Removal goes through the remembered world, not a new scene lookup; null means there is
    // nothing to leave.
    if (_world) {
        _world->_impl->RemoveCollider(*this);
    }
}

Rigidbody* RaycastHit::AttachedRigidbody() const {
    // A hit without a collider gives null, the same answer as a static collider.
    return collider ? collider->AttachedRigidbody() : nullptr;
}

} // namespace Engine
