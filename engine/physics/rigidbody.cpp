/*
 * Implements a rigid body component that works in two states. While it has an entry in the physics
 * world, velocities, forces and changed settings go to the Bullet body behind that entry. Without
 * one, settings and velocities stay in the component's fields, moves are written straight to the
 * node, and forces and torques are dropped. A non-null entry implies a non-null world, which the
 * Apply methods rely on.
 */
#include "engine/physics/rigidbody.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/physics/internal/shape_queries.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <cmath>
#include <limits>

namespace Engine {

using PhysicsDetail::FromBullet;
using PhysicsDetail::ToBullet;

Rigidbody::~Rigidbody() {
    if (_world) {
        _world->_impl->RemoveBody(*this);
    }
}

void Rigidbody::OnEnable() {
    GetScene().Service<PhysicsWorld>()._impl->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (_world) {
        _world->_impl->RemoveBody(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    // The negated comparison also catches NaN, which fails every ordering test.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("Rigidbody '" + GetNode().Path() + "': mass " + std::to_string(mass) +
                   " is not a positive number; using " + std::to_string(MinimumMass));
        mass = MinimumMass;
    }
    _mass = mass;
    ApplyMass();
}

void Rigidbody::ApplyMass() {
    // A kinematic body is skipped because its mass is brought along when it switches back to
    // dynamic.
    if (_entry && !_isKinematic) {
        _world->_impl->UpdateMassProperties(*_entry);
        // Bullet caches the inverse inertia in world space, so it is recomputed from the new mass
        // properties and the current rotation.
        _entry->body->updateInertiaTensor();
    }
}

void Rigidbody::SetDrag(float drag) {
    // Negative values and NaN both become 0, since neither compares greater than 0.
    _drag = drag > 0.0f ? drag : 0.0f;
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    _angularDrag = angularDrag > 0.0f ? angularDrag : 0.0f;
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (isKinematic == _isKinematic) {
        return;
    }
    _isKinematic = isKinematic;
    ApplyKinematic();
}

void Rigidbody::ApplyKinematic() {
    if (_entry) {
        _world->_impl->SwitchKinematic(*_entry);
    } else {
        // With no Bullet body to switch, the stored velocities are reset so that none set before
        // the change survives it.
        _velocity = {};
        _angularVelocity = {};
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (constraints == _constraints) {
        return;
    }
    _constraints = constraints;
    ApplyConstraints();
}

void Rigidbody::ApplyConstraints() {
    if (_entry) {
        _world->_impl->ApplyBodyMode(*_entry);
    }
}

void Rigidbody::Reflect(FieldVisitor& visitor) {
    // The visitor may overwrite the fields, so the old values are kept to tell afterwards which
    // changes must reach the Bullet body.
    const float mass = _mass;
    const bool isKinematic = _isKinematic;
    const RigidbodyConstraints constraints = _constraints;
    visitor.Field("mass", _mass).Min(MinimumMass);
    visitor.Field("drag", _drag).Min(0.0f);
    visitor.Field("angularDrag", _angularDrag).Min(0.0f);
    visitor.Field("useGravity", _useGravity);
    visitor.Field("isKinematic", _isKinematic);
    std::vector<RigidbodyConstraints> flags = ConstraintFlags(_constraints);
    visitor.Field("constraints", flags);
    _constraints = CombineConstraints(flags);

    // A reader reports values out of range and the object is dropped; any other writer gets the setters'
    // repairs so the body never runs with them.
    if (!(_mass >= MinimumMass) || !std::isfinite(_mass)) {
        _mass = MinimumMass;
    }
    _drag = _drag > 0.0f ? _drag : 0.0f;
    _angularDrag = _angularDrag > 0.0f ? _angularDrag : 0.0f;
    if (_isKinematic != isKinematic) {
        ApplyKinematic(); // brings mass and constraints along
    } else {
        if (_mass != mass) {
            ApplyMass();
        }
        if (_constraints != constraints) {
            ApplyConstraints();
        }
    }
}

Vec3 Rigidbody::Velocity() const {
    return _entry ? FromBullet(_entry->body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (_entry) {
        // The factor scales each axis, so one with factor 0 takes no velocity: (3, 4, 0) with
        // factor (1, 0, 1) becomes (3, 0, 0).
        _entry->body->setLinearVelocity(ToBullet(velocity) * _entry->body->getLinearFactor());
    } else {
        _velocity = velocity;
    }
}

Vec3 Rigidbody::AngularVelocity() const {
    return _entry ? FromBullet(_entry->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& angularVelocity) {
    if (_entry) {
        _entry->body->setAngularVelocity(ToBullet(angularVelocity) * _entry->body->getAngularFactor());
    } else {
        _angularVelocity = angularVelocity;
    }
}

Vec3 Rigidbody::Position() const {
    return GetNode().Position();
}

Quat Rigidbody::Rotation() const {
    return GetNode().Rotation();
}

void Rigidbody::MovePosition(const Vec3& position) {
    if (!_entry) {
        GetNode().SetPosition(position);
        return;
    }
    // Only the target is recorded, so Position() still returns the node's old place after this
    // call, and a later call replaces an earlier target.
    _entry->hasMovePosition = true;
    _entry->movePosition = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    if (!_entry) {
        GetNode().SetRotation(rotation);
        return;
    }
    _entry->hasMoveRotation = true;
    _entry->moveRotation = rotation.Normalized();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!_entry || _isKinematic) {
        return;
    }
    btRigidBody& body = *_entry->body;
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(ToBullet(force));
        break;
    case ForceMode::Acceleration:
        // Bullet divides force by mass, so multiplying first cancels it: an acceleration of 10 on
        // mass 2 is applied as force 20 and yields 10 again.
        body.applyCentralForce(ToBullet(force * _mass));
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(ToBullet(force));
        break;
    case ForceMode::VelocityChange:
        body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force) * body.getLinearFactor());
        break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!_entry || _isKinematic) {
        return;
    }
    btRigidBody& body = *_entry->body;
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(ToBullet(torque));
        break;
    case ForceMode::Acceleration:
        // Turning this into a torque needs the inertia tensor, which depends on the body's
        // rotation, not just the mass. The requests are therefore summed on the entry instead of
        // being applied here.
        _entry->pendingAngularAcceleration += torque;
        break;
    case ForceMode::Impulse:
        body.applyTorqueImpulse(ToBullet(torque));
        break;
    case ForceMode::VelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + ToBullet(torque) * body.getAngularFactor());
        break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!_entry || _isKinematic) {
        return;
    }
    // Placements written by code must be in the world first, as the body's position and the
    // collider geometry are read below.
    _world->_impl->Sync();
    const Vec3 position = PhysicsDetail::FromBullet(_entry->body->getWorldTransform().getOrigin());
    float distance = std::numeric_limits<float>::infinity();
    // Falloff is measured to the nearest solid collider surface, so a large body is hit by its
    // near side. With no solid collider the distance stays infinite and the body's origin is used.
    for (const PhysicsDetail::ColliderEntry* collider : _entry->colliders) {
        if (!collider->isTrigger) {
            const Vec3 closest = PhysicsDetail::ClosestPoint(collider->geometry, center);
            distance = std::min(distance, Vec3::Distance(closest, center));
        }
    }
    if (!std::isfinite(distance)) {
        distance = Vec3::Distance(position, center);
    }
    float strength = force;
    // Strength falls linearly to 0 at the radius: force 100, radius 4 and distance 1 give 75. A
    // radius of 0 or less means full strength at any distance.
    if (radius > 0.0f) {
        if (distance > radius) {
            return;
        }
        strength = force * (1.0f - distance / radius);
    }
    // The modifier lowers the centre for the direction only, not for the distance. A body 3 units
    // to the side with modifier 4 is pushed 0.6 sideways and 0.8 up.
    Vec3 direction = (position - (center - Vec3::Up() * upwardsModifier)).Normalized();
    if (direction.SqrMagnitude() == 0.0f) {
        direction = Vec3::Up();
    }
    // The push acts on the centre of mass, so it adds no spin, and the mode decides whether mass
    // matters.
    AddForce(direction * strength, mode);
}

} // namespace Engine
