/*
 * Turns a rival's progress into the behaviour step in force and into the pause lengths read from
 * it. Load supplies the pattern, TryUpdateState walks the index forward, and the delay getters
 * read whatever CurrentStep returns, so a missing pattern or an index out of range reaches them as
 * the neutral step.
 */
#include "game/character/enemy_behaviour_step_holder.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/character/unit.h"

namespace Gameplay::Character {

namespace {

// What a rival does without steps: chops steadily, never critically, and picks the weakest tree.
const BehaviourStep& NeutralStep() {
    static const BehaviourStep step{1.0f, 0.0f, {}, {}, {SortObstacleMethod::Min}};
    return step;
}

} // namespace

void EnemyBehaviourStepHolder::Load(EnemyBehaviourAiPattern* newBehaviour, Unit* player, bool waitForPlayer) {
    behaviour = newBehaviour;
    _player = player;
    _waitForPlayer = waitForPlayer;
}

const BehaviourStep& EnemyBehaviourStepHolder::CurrentStep() const {
    const EnemyBehaviourAiPattern* pattern = behaviour.Get();
    if (pattern && _currentStepIndex >= 0 && static_cast<size_t>(_currentStepIndex) < pattern->steps.size()) {
        return pattern->steps[static_cast<size_t>(_currentStepIndex)];
    }
    // The flag is needed beside the pointer because a missing pattern equals the pointer's initial
    // null and would otherwise never be logged.
    if (!_reportedNeutral || _reportedEmpty != pattern) {
        Engine::Log::Error(
            "EnemyBehaviourStepHolder on '" + GetNode().Name() + "': " +
            (pattern ? "pattern '" + pattern->Name() + "' has no step " + std::to_string(_currentStepIndex)
                     : std::string("no behaviour pattern")) +
            "; the rival behaves neutrally");
        _reportedNeutral = true;
        _reportedEmpty = pattern;
    }
    return NeutralStep();
}

void EnemyBehaviourStepHolder::TryUpdateState(float progression) {
    const EnemyBehaviourAiPattern* pattern = behaviour.Get();
    if (!pattern) {
        return;
    }
    const size_t count = pattern->steps.size();
    // With thresholds 0.3 and 1.0, progress 0.3 stays on step 0 and 0.31 moves to step 1, which is
    // then kept because 1 + 1 is not below 2.
    if (progression > CurrentStep().targetProgression && static_cast<size_t>(_currentStepIndex) + 1 < count) {
        ++_currentStepIndex;
    }
}

float EnemyBehaviourStepHolder::GetDelayBetweenAttacks(float progression) const {
    return GetValue(CurrentStep().delayBetweenAttacks, progression);
}

float EnemyBehaviourStepHolder::GetDelayAfterDestroy(float progression) const {
    return GetValue(CurrentStep().delayAfterDestroy, progression);
}

float EnemyBehaviourStepHolder::GetValue(const Others::FloatRange& range, float progression) const {
    const Unit* player = _player.Get();
    // A rival at 0.5 with the player at 0.4 gets the longest pause; level progress or no player
    // leads to the draw.
    if (_waitForPlayer && player && progression > player->Progression()) {
        return range.max;
    }
    return range.Random();
}

void EnemyBehaviourStepHolder::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("behaviour", behaviour);
}

} // namespace Gameplay::Character
