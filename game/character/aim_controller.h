#pragma once

#include "engine/core/quat.h"
#include "engine/scene/component.h"

namespace Controllers {
struct InputResult;
}

namespace Gameplay::Character {

// Base of the player's aim: turns drag samples into the rotation the racer should turn to. The player's
// movement state calls Aim on every drag sample and FixedTick on every physics step, ResetAim when the
// finger lifts; Reset puts the aim back between races.
class AimController : public Engine::Component {
public:
    virtual void Aim(const Controllers::InputResult& inputResult) = 0;
    virtual void FixedTick() = 0;
    // The race is over: the camera pivot stops moving with the racer.
    virtual void FreeFollowTarget() = 0;
    virtual void ResetAim() = 0;
    virtual void Reset() = 0;

    virtual Engine::Quat PlayerTargetRotation() const { return _playerTargetRotation; }
    virtual void SetPlayerTargetRotation(const Engine::Quat& rotation) { _playerTargetRotation = rotation; }

protected:
    Engine::Quat _playerTargetRotation = Engine::Quat::Identity();
};

} // namespace Gameplay::Character
