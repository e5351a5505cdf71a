#pragma once

#include "engine/core/ref.h"
#include "game/character/target_finder.h"

namespace Gameplay::Character {

class Enemy;

// A rival's finder: picks trees around its lane centre by the rival's current pattern step. It knows
// its rival (set by the rival at creation).
class EnemyStepTargetFinder : public TargetFinder {
public:
    Engine::Ref<Enemy> controller;
};

} // namespace Gameplay::Character
