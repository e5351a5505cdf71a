#pragma once

#include "engine/core/ref.h"
#include "game/fsm/state_machine_state.h"

namespace Gameplay::Character {

class Player;

// Base of the player's states: Controller is the Player on the state machine's node. A player graph
// placed on a node without a Player leaves it null.
class PlayerStateMachineState : public Internal::FSM::Scripts::StateMachineState {
public:
    Player* Controller() const { return _controller.Get(); }

    void Initialize(Internal::FSM::Scripts::StateMachine& stateMachine) override;

private:
    Engine::Ref<Player> _controller;
};

} // namespace Gameplay::Character
