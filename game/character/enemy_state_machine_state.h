#pragma once

#include "engine/core/ref.h"
#include "game/fsm/state_machine_state.h"

namespace Gameplay::Character {

class Enemy;

// Base of the rivals' states: Controller is the Enemy on the state machine's node.
class EnemyStateMachineState : public Internal::FSM::Scripts::StateMachineState {
public:
    Enemy* Controller() const { return _controller.Get(); }

    void Initialize(Internal::FSM::Scripts::StateMachine& stateMachine) override;

private:
    Engine::Ref<Enemy> _controller;
};

} // namespace Gameplay::Character
