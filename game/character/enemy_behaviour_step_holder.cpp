#include "game/character/enemy_behaviour_step_holder.h"

#include "game/character/unit.h"

namespace Gameplay::Character {

void EnemyBehaviourStepHolder::Load(EnemyBehaviourAiPattern* pattern, Unit* player, bool waitForPlayer) {
    _pattern = pattern;
    _player = player;
    _waitForPlayer = waitForPlayer;
}

} // namespace Gameplay::Character
