/*
 * Chooses one tree from a list by a rule drawn from the step. The health rules share one gate,
 * ComparableHealth, which decides what counts as a candidate; the lowest and highest come from a
 * single scan in FindBy, while the median is found by counting. The random rule bypasses that
 * gate. Nothing is stored between calls.
 */
#include "game/character/enemy_obstacles_filter.h"

#include "engine/core/random.h"
#include "game/character/health.h"
#include "game/obstacles/obstacle.h"

namespace Gameplay::Character {

namespace {

using Gameplay::Obstacles::Obstacle;
using Gameplay::Obstacles::ObstacleAffiliation;

// A tree the health rules may consider: present, in a rival's lane, with a health to compare.
const Health* ComparableHealth(const Obstacle* obstacle) {
    // Null means "not a candidate", so callers treat an empty entry, a tree of the player's lane
    // and a tree without health alike.
    if (!obstacle || obstacle->BelongsTo() == ObstacleAffiliation::Player) {
        return nullptr;
    }
    return obstacle->Health();
}

template <typename Better> Obstacle* FindBy(EnemyObstaclesFilter::Obstacles obstacles, Better better) {
    Obstacle* best = nullptr;
    int bestHealth = 0;
    for (Obstacle* obstacle : obstacles) {
        const Health* health = ComparableHealth(obstacle);
        // The first candidate is taken without comparing, so the initial 0 never competes. With
        // healths 5, 3, 3 and "less", the second tree wins, as the third is not strictly lower.
        if (health && (!best || better(health->Max(), bestHealth))) {
            best = obstacle;
            bestHealth = health->Max();
        }
    }
    return best;
}

} // namespace

Obstacle* EnemyObstaclesFilter::GetObstacle(Obstacles obstacles, const BehaviourStep& step) const {
    SortObstacleMethod method = SortObstacleMethod::Min;
    if (!step.sortObstacleMethod.empty()) {
        const int count = static_cast<int>(step.sortObstacleMethod.size());
        // Each entry is drawn on its own, so listing a rule twice favours it. The draw must stay
        // below count to be a valid index.
        method = step.sortObstacleMethod[static_cast<size_t>(Engine::Random::Shared().Range(0, count))];
    }
    switch (method) {
    case SortObstacleMethod::Max:
        return FindByMaxHealth(obstacles);
    case SortObstacleMethod::Medium:
        return FindByMidHealth(obstacles);
    case SortObstacleMethod::Random:
        return FindRandom(obstacles);
    case SortObstacleMethod::Min:
    default:
        return FindByMinHealth(obstacles);
    }
}

Obstacle* EnemyObstaclesFilter::FindByMinHealth(Obstacles obstacles) {
    return FindBy(obstacles, [](int health, int best) { return health < best; });
}

Obstacle* EnemyObstaclesFilter::FindByMaxHealth(Obstacles obstacles) {
    return FindBy(obstacles, [](int health, int best) { return health > best; });
}

Obstacle* EnemyObstaclesFilter::FindByMidHealth(Obstacles obstacles) {
    // Ranks distinct values by counting, without building a sorted map, so a pick allocates nothing; a
    // row of trees is a handful, so the repeated walks cost little.
    const auto firstWithHealth = [&](size_t index, int value) {
        for (size_t i = 0; i < index; ++i) {
            const Health* earlier = ComparableHealth(obstacles[i]);
            if (earlier && earlier->Max() == value) {
                return false;
            }
        }
        return true;
    };
    size_t distinct = 0;
    for (size_t i = 0; i < obstacles.size(); ++i) {
        const Health* health = ComparableHealth(obstacles[i]);
        if (health && firstWithHealth(i, health->Max())) {
            ++distinct;
        }
    }
    // Healths 5, 3, 5, 9 hold three distinct values, so wanted is 3 / 2 = 1. The first 5 has one
    // distinct value below it and is returned; 3 has none and 9 has two.
    const size_t wanted = distinct / 2;
    for (size_t i = 0; i < obstacles.size(); ++i) {
        const Health* health = ComparableHealth(obstacles[i]);
        // Skipping repeats of a value is what makes the earliest of equal trees the one returned.
        if (!health || !firstWithHealth(i, health->Max())) {
            continue;
        }
        size_t below = 0;
        for (size_t j = 0; j < obstacles.size(); ++j) {
            const Health* other = ComparableHealth(obstacles[j]);
            if (other && other->Max() < health->Max() && firstWithHealth(j, other->Max())) {
                ++below;
            }
        }
        if (below == wanted) {
            return obstacles[i];
        }
    }
    // Reached only without candidates: with at least one, wanted is below distinct and some tree
    // matches.
    return nullptr;
}

Obstacle* EnemyObstaclesFilter::FindRandom(Obstacles obstacles) {
    // An empty list has no valid index to draw, so it must leave before the draw.
    if (obstacles.empty()) {
        return nullptr;
    }
    const int count = static_cast<int>(obstacles.size());
    return obstacles[static_cast<size_t>(Engine::Random::Shared().Range(0, count))];
}

} // namespace Gameplay::Character
