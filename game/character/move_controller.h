#pragma once

#include "engine/core/quat.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"

namespace Engine {
class Rigidbody;
}

namespace Gameplay::Character {

// The player's running: while active, every physics step sets the rigid body's velocity along the node's
// forward direction (vertical speed 0); inactive, the body is kinematic, so the racer stands still and is
// not pushed. Turning is asked for by the movement state and capped at rotationSpeed.
//
// The forward speed is velocity x the physics step: designers tuned velocity against the default step,
// and a changed step (slow motion) slows the running with it.
class MoveController : public Engine::Component {
public:
    float velocity = 300.0f;
    // Read by others; not used for moving.
    float speed = 6.0f;
    // Degrees per second.
    float rotationSpeed = 540.0f;

    float Speed() const { return speed; }
    bool IsActive() const { return _isActive; }

    void OnCreate() override;
    void OnFixedUpdate() override;
    void Reflect(Engine::FieldVisitor& visitor) override;

    void Activate();
    void Deactivate();
    // Turns towards targetRotation by at most rotationSpeed x this frame's time (the fixed step inside a
    // physics step), never past it.
    void RotateTo(const Engine::Quat& targetRotation);
    // The same towards the yaw that looks from the node at hitPoint; pitch and roll 0. A point straight
    // above or below keeps the current rotation.
    void RotateTo(const Engine::Vec3& hitPoint);

private:
    Engine::Ref<Engine::Node> _transform;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    bool _isActive = false;
};

} // namespace Gameplay::Character
