#pragma once

#include "engine/physics/collider.h"

namespace Engine {

// A sphere of `radius` about Center(). A non-uniform node scale stretches it by its largest axis.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vec3& center = {}) : _radius(radius) { SetCenter(center); }

    float Radius() const { return _radius; }
    void SetRadius(float radius);

    // Collider's fields, then radius (0 or more).
    void Reflect(FieldVisitor& visitor) override;

    ColliderGeometry WorldGeometry() const override;

private:
    float _radius = 0.5f;
};

} // namespace Engine
