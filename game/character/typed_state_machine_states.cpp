/*
 * Binds each state to the racer component on its state machine's node when the machine initializes
 * it. Only that node is searched, not its children, so the machine must sit beside the Player or
 * Enemy for the states to have a controller.
 */
#include "engine/scene/node.h"
#include "game/character/enemy.h"
#include "game/character/enemy_state_machine_state.h"
#include "game/character/player.h"
#include "game/character/player_state_machine_state.h"
#include "game/fsm/state_machine.h"

namespace Gameplay::Character {

void PlayerStateMachineState::Initialize(Internal::FSM::Scripts::StateMachine& stateMachine) {
    StateMachineState::Initialize(stateMachine);
    _controller = stateMachine.GetNode().GetComponent<Player>();
}

void EnemyStateMachineState::Initialize(Internal::FSM::Scripts::StateMachine& stateMachine) {
    StateMachineState::Initialize(stateMachine);
    _controller = stateMachine.GetNode().GetComponent<Enemy>();
}

} // namespace Gameplay::Character
