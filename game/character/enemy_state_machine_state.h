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

protected:
    // The rival's attack controller reaches its finder's current target from where the rival stands;
    // false without a rival, a controller or a target.
    bool CanAttack() const;
    // Sets the trigger on the rival's logic animator, clearing every other trigger first.
    void SetTrigger(int32_t triggerHash) const;

private:
    Engine::Ref<Enemy> _controller;
};

} // namespace Gameplay::Character
