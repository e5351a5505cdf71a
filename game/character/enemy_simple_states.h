#pragma once

#include "game/character/enemy_state_machine_state.h"

namespace Gameplay::Character {

// The rival states that only set the model's look on entering (and, for victory, park the agent): the
// race's opening run, the celebration, the loss and the idle pose between races.

// "Start": the running animation while the start transition carries the racers forward.
class StartEnemyState : public EnemyStateMachineState {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};

// "Win": running on the spot with the agent disabled, so the finale may carry the rival; the agent is
// switched back on when the state ends.
class EnemyVictoryState : public EnemyStateMachineState {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

// "Lose": the model's "Lose" with every other model trigger cleared.
class EnemyLoseState : public EnemyStateMachineState {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};

// "Reset": the model back to its idle pose.
class EnemyIdleState : public EnemyStateMachineState {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};

} // namespace Gameplay::Character
