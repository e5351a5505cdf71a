#pragma once

#include "engine/core/bounds.h"
#include "engine/core/vector3.h"
#include "engine/physics/collider_geometry.h"
#include "engine/scene/component.h"

namespace Engine {

class ContentCheck;
class PhysicsWorld;
class Rigidbody;
namespace PhysicsDetail {
struct ColliderEntry;
}

// Base of the box, sphere and capsule colliders. A collider belongs to the Rigidbody (active and
// enabled) on its node or its nearest ancestor, its attached body, and moves with it; without one it is
// static and follows its node when code moves it. A trigger collider reports overlaps (OnTriggerEnter
// and OnTriggerExit) instead of pushing back.
//
// A collider takes part in the physics world of its scene while it is active and enabled; disabled or
// inactive colliders are invisible to queries and contacts, and disabling one that touches others
// reports the exits at once.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // Offset of the shape's centre from the node, in the node's local space (scaled with it).
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center);

    // The Rigidbody this collider belongs to (on its node or the nearest ancestor that has an active and
    // enabled one), or null for a static collider.
    Rigidbody* AttachedRigidbody() const;

    // The solid in world space, from the node's current placement and lossy scale.
    virtual ColliderGeometry WorldGeometry() const = 0;
    // Loaded content keeps the solid, with its nodes' placement and scale, inside the world the engine
    // supports (WorldLimits), measured in the document it was built in.
    void CheckContent(ContentCheck& check) const;
    // The world-space axis-aligned box around the solid.
    Engine::Bounds Bounds() const;
    // The point of the solid nearest to `point` (the point itself when it lies inside).
    Vec3 ClosestPoint(const Vec3& point) const;

    // isTrigger and center; the shapes add theirs. A value written here (by a loader or a copy before the
    // collider is enabled, or on a live one) takes effect like the setters'.
    void Reflect(FieldVisitor& visitor) override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    // A shape setting changed: the physics world rebuilds the collider before its next step or query.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    Vec3 _center;
    PhysicsWorld* _world = nullptr;
    PhysicsDetail::ColliderEntry* _entry = nullptr;
};

} // namespace Engine
