#pragma once

#include "game/character/sort_obstacle_method.h"
#include "game/utilities/float_range.h"

#include <vector>

namespace Engine {
class FieldVisitor;
}

namespace Gameplay::Character {

// One stretch of a rival's behaviour pattern: how it chops until its progress passes targetProgression.
struct BehaviourStep {
    // Progress (0 at the start, 1 at the finish) beyond which the rival moves on to the next step.
    float targetProgression = 1.0f;
    // Chance, 0..1, that a hit after the first on a tree is critical.
    float critChance = 0.0f;
    // Seconds the rival waits after its tree has fallen before it walks on.
    Others::FloatRange delayAfterDestroy;
    // Seconds the rival waits after a swing before the next one.
    Others::FloatRange delayBetweenAttacks;
    // One rule is drawn for every pick, so a rule listed twice is twice as likely. Empty (only possible
    // for a step made in code; content rejects it) picks as Min.
    std::vector<SortObstacleMethod> sortObstacleMethod;

    // Designer fields, in the order above.
    void Reflect(Engine::FieldVisitor& visitor);
};

} // namespace Gameplay::Character
