#pragma once

#include "engine/physics/collider.h"

namespace Engine {

// A box of `size` (full edge lengths in the node's local space) about Center().
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vec3& size, const Vec3& center = {}) : _size(size) { SetCenter(center); }

    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size);

    // Collider's fields, then size (no negative edge).
    void Reflect(FieldVisitor& visitor) override;

    ColliderGeometry WorldGeometry() const override;

private:
    Vec3 _size = Vec3::One();
};

} // namespace Engine
