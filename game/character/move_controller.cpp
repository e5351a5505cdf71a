/*
 * Moves the racer through its rigid body but turns it by setting the node's rotation. OnCreate
 * caches both, so it must run first; Activate and Deactivate change the flag and the kinematic
 * setting together.
 */
#include "game/character/move_controller.h"

#include "engine/content/field_visitor.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"

namespace Gameplay::Character {

void MoveController::OnCreate() {
    _transform = &GetNode();
    _rigidbody = GetNode().GetComponent<Engine::Rigidbody>();
}

void MoveController::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("velocity", velocity);
    visitor.Field("speed", speed);
    visitor.Field("rotationSpeed", rotationSpeed).Min(0);
}

void MoveController::Activate() {
    _isActive = true;
    if (Engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetIsKinematic(false);
    }
}

void MoveController::Deactivate() {
    _isActive = false;
    if (Engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetIsKinematic(true);
    }
}

void MoveController::OnFixedUpdate() {
    Engine::Rigidbody* body = _rigidbody.Get();
    if (!_isActive || !body) {
        return;
    }
    const Engine::Vec3 forward = GetNode().Forward();
    const float step = Engine::Time::FixedDeltaTime();
    // With velocity 300 and a step of 0.02 s the speed is 6 units per second. Dropping y without
    // rescaling makes a pitched node run slower.
    body->SetVelocity({forward.x * velocity * step, 0.0f, forward.z * velocity * step});
}

void MoveController::RotateTo(const Engine::Quat& targetRotation) {
    Engine::Node* node = _transform.Get();
    if (!node) {
        return;
    }
    // At 540 degrees per second a 0.02 s step allows 10.8 degrees.
    const float maxDegrees = rotationSpeed * Engine::Time::DeltaTime();
    node->SetRotation(Engine::Quat::RotateTowards(node->Rotation(), targetRotation, maxDegrees));
}

void MoveController::RotateTo(const Engine::Vec3& hitPoint) {
    const Engine::Node* node = _transform.Get();
    if (!node) {
        return;
    }
    Engine::Vec3 direction = hitPoint - node->Position();
    direction.y = 0.0f;
    // The limit is on the squared length, so it means 0.0001 units; a shorter vector gives
    // LookRotation no usable direction.
    if (direction.SqrMagnitude() < 1e-8f) {
        return;
    }
    RotateTo(Engine::Quat::LookRotation(direction, Engine::Vec3::Up()));
}

} // namespace Gameplay::Character
