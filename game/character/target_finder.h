#pragma once

#include "engine/scene/component.h"

namespace Gameplay::Character {

// Base of the racers' tree finders: which tree a racer goes for next.
class TargetFinder : public Engine::Component {};

// The player's finder: the tree on the sight line.
class PlayerTargetFinder : public TargetFinder {};

} // namespace Gameplay::Character
