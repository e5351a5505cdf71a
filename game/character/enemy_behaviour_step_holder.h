#pragma once

#include "engine/content/asset.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/character/behaviour_step.h"
#include "game/character/enemy_behaviour_ai_pattern.h"
#include "game/utilities/float_range.h"

namespace Gameplay::Character {

class Unit;

// Holds a rival's pattern for the level in play, the player it may wait for, and the step it is on. The
// step only moves forward during a race, one per TryUpdateState, and goes back to the first on Reset.
//
//   holder->Load(pattern, player, level->WaitForPlayer());
//   holder->TryUpdateState(rival->Progression());
//   float pause = holder->GetDelayBetweenAttacks(rival->Progression());
class EnemyBehaviourStepHolder : public Engine::Component {
public:
    // The pattern of the level in play; set by Load.
    Engine::AssetRef<EnemyBehaviourAiPattern> behaviour;

    // Stores the three values; the current step is left as it is.
    void Load(EnemyBehaviourAiPattern* newBehaviour, Unit* player, bool waitForPlayer);
    // Back to the first step.
    void Reset() { _currentStepIndex = 0; }

    EnemyBehaviourAiPattern* Pattern() const { return behaviour.Get(); }
    Unit* Player() const { return _player.Get(); }
    bool WaitForPlayer() const { return _waitForPlayer; }
    int CurrentStepIndex() const { return _currentStepIndex; }
    void SetCurrentStepIndex(int index) { _currentStepIndex = index; }

    // The pattern's step at the current index. Without a pattern or without steps (content rejects an
    // empty pattern; one made in code may have none), a neutral step: no crits, no pauses, picking by
    // Min; the miss is logged once per pattern.
    const BehaviourStep& CurrentStep() const;
    // Moves on to the next step when progression is strictly beyond the current step's threshold and a
    // next step exists: one step per call, and the last step is never left.
    void TryUpdateState(float progression);
    float GetDelayBetweenAttacks(float progression) const;
    float GetDelayAfterDestroy(float progression) const;

    // Designer field: "behaviour" (normally left empty and set by Load).
    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    // range.max when the level waits for the player and the rival is ahead of it; a draw otherwise.
    float GetValue(const Others::FloatRange& range, float progression) const;

    Engine::Ref<Unit> _player;
    bool _waitForPlayer = false;
    int _currentStepIndex = 0;
    // The pattern whose missing steps were last reported, so a frame loop does not flood the log.
    mutable const EnemyBehaviourAiPattern* _reportedEmpty = nullptr;
    mutable bool _reportedNeutral = false;
};

} // namespace Gameplay::Character
