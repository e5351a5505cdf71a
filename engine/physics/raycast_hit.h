#pragma once

#include "engine/core/vector3.h"

namespace Engine {

class Collider;
class Rigidbody;

// One hit of a ray, sphere or box cast. The collider pointer is valid inside the call that received the
// hit (keep a Ref<Collider> to hold on to it).
//
// A cast that starts inside (or, for swept shapes, already overlapping) a collider reports that collider
// at distance 0 with point = the cast's origin and normal = the opposite of the cast direction.
struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;         // on the collider's surface, in world space
    Vec3 normal;        // the surface normal at point, facing the caster
    float distance = 0; // along the cast direction from the origin to the hit

    Rigidbody* AttachedRigidbody() const;
};

} // namespace Engine
