#pragma once

#include "engine/scene/component.h"

namespace Gameplay::Character {

// The player's running: found on the player's root node; joystick movement extends it.
class MoveController : public Engine::Component {};

} // namespace Gameplay::Character
