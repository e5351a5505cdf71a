#pragma once

#include "engine/scene/component.h"

namespace Gameplay::Character {

// Base of the player's aim: turns drags into the aim direction. Reset puts the aim back between races.
class AimController : public Engine::Component {
public:
    virtual void Reset() {}
};

// The player's aim controller, found on the player's root node.
class PlayerAimController : public AimController {};

} // namespace Gameplay::Character
