#pragma once

#include "engine/scene/component.h"
#include "game/character/behaviour_step.h"

#include <span>

namespace Gameplay::Obstacles {
class Obstacle;
}

namespace Gameplay::Character {

// Picks the tree a rival chops next among those its finder saw, by a rule drawn from its current step.
// Min, Max and Medium compare full health (the Health maximum, not what is left), keep the earlier of
// equal trees and pass over trees of the player's lane; Random takes any tree of the list, whatever its
// lane. None of them asks whether a tree still stands: the finder hands in what it saw.
class EnemyObstaclesFilter : public Engine::Component {
public:
    using Obstacles = std::span<Gameplay::Obstacles::Obstacle* const>;

    // Draws one of step.sortObstacleMethod from the shared random source and applies it; a step without
    // rules picks by Min. Null when the rule finds nothing.
    Gameplay::Obstacles::Obstacle* GetObstacle(Obstacles obstacles, const BehaviourStep& step) const;

    static Gameplay::Obstacles::Obstacle* FindByMinHealth(Obstacles obstacles);
    static Gameplay::Obstacles::Obstacle* FindByMaxHealth(Obstacles obstacles);
    // The tree of the median among the distinct full healths: the one at floor(n / 2) in ascending
    // order, so with two distinct values the higher one.
    static Gameplay::Obstacles::Obstacle* FindByMidHealth(Obstacles obstacles);
    static Gameplay::Obstacles::Obstacle* FindRandom(Obstacles obstacles);
};

} // namespace Gameplay::Character
