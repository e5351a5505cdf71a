#pragma once

#include "engine/scene/component.h"

namespace Gameplay::Character {

// The on-screen aim marker the player drags; the player holds it as a designer-set reference.
class Aim : public Engine::Component {};

} // namespace Gameplay::Character
