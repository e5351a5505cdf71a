#pragma once

#include "game/character/player_state_machine_state.h"

namespace Gameplay::Character::PlayerStates {

// The player's states around its race control: each only sets the model's look on entering. The racer's
// running stays as JoystickMoveState left it (stopped).

// "Start": the model runs while the start transition carries the racer to the line.
class StartPlayerState : public PlayerStateMachineState {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};

// Between races: the model back to its idle pose.
class IdleState : public PlayerStateMachineState {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};

// A standing attack without movement control; its impacts deal nothing.
class AttackState : public PlayerStateMachineState {
public:
    void DealDamage() {}
};

class DeathState : public PlayerStateMachineState {};

// The model's "Lose" with every other model trigger cleared.
class LoseState : public PlayerStateMachineState {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};

// The winner keeps running on the spot; physics steps do nothing.
class VictoryState : public PlayerStateMachineState {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};

} // namespace Gameplay::Character::PlayerStates
