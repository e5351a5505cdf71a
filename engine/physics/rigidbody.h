#pragma once

#include "engine/core/quat.h"
#include "engine/core/vector3.h"
#include "engine/physics/force_mode.h"
#include "engine/physics/rigidbody_constraints.h"
#include "engine/scene/component.h"

namespace Engine {

class PhysicsWorld;
namespace PhysicsDetail {
struct BodyEntry;
}

// A rigid body made of the colliders on its node and below it (down to the next Rigidbody). Dynamic
// bodies are moved by the simulation, which writes their placement back to the node after every step;
// kinematic bodies stay where code puts them (node writes or MovePosition/MoveRotation) and push
// dynamic bodies out of their way without being pushed themselves.
//
// A body with one solid collider has its centre of mass at that collider's centre and that shape's
// inertia; with several, the centre of mass is the node's origin and the inertia that of the box around
// them. Velocities are in world space (of the centre of mass), angular velocity in radians per second.
class Rigidbody : public Component {
public:
    // The smallest mass a body takes (content below it fails to load; SetMass raises to it).
    static constexpr float MinimumMass = 1e-7f;

    Rigidbody() = default;
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    // Masses at or below zero are logged and raised to a tiny positive mass.
    void SetMass(float mass);
    // Linear and angular drag: each step the velocity is divided by (1 + drag × step).
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // Switching keeps the body's placement; a body made kinematic stops, one made dynamic starts at rest.
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& angularVelocity);

    // The body's placement (its node's world position and rotation).
    Vec3 Position() const;
    Quat Rotation() const;
    // Kinematic: moves to the target during the next step, so dynamic bodies in the way are pushed with
    // the matching velocity and triggers on the way report. Dynamic: placed there at the next step,
    // keeping its velocity.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    // Forces act on the next physics step; dynamic bodies only (kinematic ones ignore them).
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `center`, applied at the centre of mass (no spin):
    //   d = distance from center to the closest point of the body's solid colliders (the body's position
    //       when it has none); nothing happens when radius > 0 and d > radius;
    //   strength = force × (1 − d / radius), or force when radius ≤ 0;
    //   direction = from (center − up × upwardsModifier) to the body's centre of mass, normalised
    //       (straight up when the two coincide), so a positive modifier lifts the push.
    // The vector direction × strength is applied with `mode` like AddForce.
    void AddExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // mass, drag, angularDrag, useGravity, isKinematic, constraints (a list of flag names). Values written
    // here take effect like the setters' (at once on a body in a world, at enable otherwise).
    void Reflect(FieldVisitor& visitor) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // Bring a changed setting into the world's body (or, outside a world, the state the body starts in).
    void ApplyMass();
    void ApplyKinematic();
    void ApplyConstraints();

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    // Held here while the body is outside a world; the world's body holds them while it is in one.
    Vec3 _velocity;
    Vec3 _angularVelocity;
    PhysicsWorld* _world = nullptr;
    PhysicsDetail::BodyEntry* _entry = nullptr;
};

} // namespace Engine
