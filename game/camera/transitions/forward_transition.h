#pragma once

#include "engine/core/event.h"
#include "engine/core/quat.h"
#include "engine/core/vector3.h"
#include "game/camera/transitions/a_transition.h"

namespace Packages::Cam::Scripts::Transitions {

// Puts a camera in front of a target, optionally turned around it, and makes it look at the target. The
// smooth move turns the camera with an accelerating look-at while it travels and ends looking exactly at
// the target; Started and Finished bracket the move.
class ForwardTransition : public ATransition {
public:
    Engine::Event<> Started;
    Engine::Event<> Finished;

    float moveDuration = 1.0f;
    // z: distance ahead along the target's forward; y: height above the target; x is not used.
    Engine::Vec3 forwardOffset{0.0f, 2.0f, 4.0f};
    // Degrees about the target in the horizontal plane; 0 keeps the point straight ahead.
    float rotateAroundAngle = 0.0f;
    float lookAtSpeed = 5.0f;
    float lookAtAcceleration = 5.0f;
    // Authored with the transition; the move does not read it.
    float rotateDuration = 0.0f;

    void MoveInstant(Engine::Node& camera, Engine::Node& target) override;
    // Moves the camera's world position to the target point over moveDuration; the sequence is not kept.
    void MoveSmooth(Engine::Node& camera, Engine::Node& target) override;

    // Where the camera goes for this target.
    Engine::Vec3 TargetPoint(const Engine::Node& target) const;
    float LookAtSpeedNow() const { return _speed; }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    static Engine::Quat LookRotation(Engine::Vec3 from, Engine::Vec3 to);
    void LookAtStep(Engine::Node& camera, const Engine::Node& target);

    float _speed = 0.0f;
};

} // namespace Packages::Cam::Scripts::Transitions
