#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "game/character/aim_controller.h"
#include "game/utilities/float_range.h"

namespace Gameplay::Character {

// An aim a designer may give the player instead of PlayerAimController: the drag moves an on-screen
// marker, and the racer turns to a yaw read from where the marker stands across the screen. The camera is
// left alone, so FixedTick, FreeFollowTarget, ResetAim and Reset do nothing.
class Player3rdPersonAim : public AimController {
public:
    // Marker movement per screen height of drag, in the marker's local units.
    float sensitivity = 1000.0f;
    // How far the marker may go from its parent's origin on each axis, either way.
    Engine::Vec2 bounds{400.0f, 300.0f};
    // The marker's local x that maps onto rotationBounds: min onto its min, max onto its max.
    Others::FloatRange widthRotationBounds{-400.0f, 400.0f};
    // Not used for turning: the racer's own mover turns it.
    float rotationSpeed = 180.0f;
    // Yaw in degrees at the two ends of widthRotationBounds.
    Others::FloatRange rotationBounds{-30.0f, 30.0f};
    Engine::Ref<Engine::Node> aim;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // Moves the marker by the sample's normalised frame delta x sensitivity, each axis held within
    // bounds, then turns the racer's target rotation to the yaw at the marker's x.
    void Aim(const Controllers::InputResult& inputResult) override;
    void FixedTick() override {}
    void FreeFollowTarget() override {}
    void ResetAim() override {}
    void Reset() override {}

    // The yaw of the last Aim, in degrees.
    float PlayerTargetAngle() const { return _playerTargetAngle; }

private:
    float _playerTargetAngle = 0.0f;
};

} // namespace Gameplay::Character
