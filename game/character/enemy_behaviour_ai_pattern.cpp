/*
 * Passes the authored steps to a field visitor and checks that a pattern can drive a rival, with
 * an empty string from Validate meaning it can.
 */
#include "game/character/enemy_behaviour_ai_pattern.h"

#include "engine/content/field_visitor.h"

namespace Gameplay::Character {

void BehaviourStep::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("targetProgression", targetProgression);
    visitor.Field("critChance", critChance).Range(0.0f, 1.0f);
    visitor.Field("delayAfterDestroy", delayAfterDestroy);
    visitor.Field("delayBetweenAttacks", delayBetweenAttacks);
    visitor.Field("sortObstacleMethod", sortObstacleMethod);
}

void EnemyBehaviourAiPattern::Reflect(Engine::FieldVisitor& visitor) {
    Asset::Reflect(visitor);
    visitor.Field("steps", steps);
}

std::string EnemyBehaviourAiPattern::Validate() const {
    if (steps.empty()) {
        return "a behaviour pattern needs at least one step";
    }
    // Stops at the first faulty step and puts its zero-based index in the message, so a second
    // step without rules is reported under "/fields/steps/1/sortObstacleMethod".
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].sortObstacleMethod.empty()) {
            return "/fields/steps/" + std::to_string(i) +
                   "/sortObstacleMethod: a step needs at least one picking rule";
        }
    }
    return {};
}

} // namespace Gameplay::Character
