#pragma once

#include "engine/scene/component.h"

namespace Gameplay::Character {

// The racer's attack: reach, damage and the hit it builds at each swing's impact. Found on the racer's
// root node; the attack rules themselves extend this component.
class AttackController : public Engine::Component {};

} // namespace Gameplay::Character
