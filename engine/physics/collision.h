#pragma once

#include "engine/core/vector3.h"

#include <array>
#include <cstdint>
#include <span>

namespace Engine {

class Collider;
class Rigidbody;

// One point of contact between two solid colliders, seen from the collider receiving the report.
struct ContactPoint {
    Vec3 point;           // in world space, midway between the two surfaces
    Vec3 normal;          // points from the other collider towards this one (the way this one is pushed)
    float separation = 0; // negative while the two overlap
};

// What OnCollisionEnter receives: the other collider and how the two met, seen from the receiver. The
// pointers are valid inside the callback.
struct Collision {
    static constexpr size_t MaxContacts = 4;

    Collider* collider = nullptr;     // the other collider
    Rigidbody* rigidbody = nullptr;   // the body the other collider belongs to, or null for a static one
    Collider* thisCollider = nullptr; // the receiver's own collider in this contact
    // The other's velocity minus the receiver's, as both were when the physics step began (the closing
    // speed of an impact).
    Vec3 relativeVelocity;
    std::array<ContactPoint, MaxContacts> contacts{};
    uint8_t contactCount = 0;

    std::span<const ContactPoint> Contacts() const { return {contacts.data(), contactCount}; }
    // The first contact's normal (zero when there is none).
    Vec3 Normal() const { return contactCount > 0 ? contacts[0].normal : Vec3{}; }
};

} // namespace Engine
