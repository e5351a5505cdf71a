/*
 * Lets the rivals' states ask whether a strike is possible and request a transition. Both methods
 * look the rival up on each call; with a part missing, one answers false and the other does
 * nothing.
 */
#include "game/character/enemy_state_machine_state.h"

#include "engine/scene/node.h"
#include "game/character/attack_controller.h"
#include "game/character/enemy.h"
#include "game/fsm/state_machine.h"

namespace Gameplay::Character {

bool EnemyStateMachineState::CanAttack() const {
    const Enemy* enemy = Controller();
    if (!enemy || !enemy->AttackController() || !enemy->TargetFinder()) {
        return false;
    }
    // A null target is passed on as it is, leaving that case to AttackController::CanAttack.
    return enemy->AttackController()->CanAttack(enemy->TargetFinder()->Target(), enemy->GetNode().Position());
}

void EnemyStateMachineState::SetTrigger(int32_t triggerHash) const {
    const Enemy* enemy = Controller();
    if (auto* machine = enemy ? enemy->StateMachine() : nullptr) {
        machine->SetTrigger(triggerHash, true);
    }
}

} // namespace Gameplay::Character
