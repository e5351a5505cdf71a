#pragma once

#include "engine/scene/component.h"

namespace Gameplay::Character {

// A placeholder a designer may leave on a racer: it has no fields and does nothing. The player's running
// is MoveController's.
class PlayerMoveController : public Engine::Component {};

} // namespace Gameplay::Character
