#pragma once

#include "engine/physics/collider.h"

namespace Engine {

// A capsule about Center(): `height` is its full length including both caps, along the node's local
// axis `direction` (0 = x, 1 = y, 2 = z). A height below the diameter makes it a sphere. Under a
// non-uniform scale the radius follows the larger of the two cross axes and the height the length axis.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1, const Vec3& center = {})
        : _radius(radius), _height(height), _direction(ClampDirection(direction)) {
        SetCenter(center);
    }

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    // Values outside 0..2 are logged and clamped.
    void SetDirection(int direction);

    // Collider's fields, then radius and height (0 or more) and direction (0 to 2).
    void Reflect(FieldVisitor& visitor) override;

    ColliderGeometry WorldGeometry() const override;

private:
    static int ClampDirection(int direction);

    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace Engine
