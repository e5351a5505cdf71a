#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/character/enemy_behaviour_ai_pattern.h"

namespace Gameplay::Character {

class Unit;

// Holds a rival's pattern for the level in play, the player it may wait for, and the step it is on.
class EnemyBehaviourStepHolder : public Engine::Component {
public:
    void Load(EnemyBehaviourAiPattern* pattern, Unit* player, bool waitForPlayer);

    EnemyBehaviourAiPattern* Pattern() const { return _pattern.Get(); }
    Unit* Player() const { return _player.Get(); }
    bool WaitForPlayer() const { return _waitForPlayer; }
    int CurrentStepIndex() const { return _currentStepIndex; }
    void SetCurrentStepIndex(int index) { _currentStepIndex = index; }

private:
    Engine::Ref<EnemyBehaviourAiPattern> _pattern;
    Engine::Ref<Unit> _player;
    bool _waitForPlayer = false;
    int _currentStepIndex = 0;
};

} // namespace Gameplay::Character
