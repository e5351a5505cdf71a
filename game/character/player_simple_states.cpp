/*
 * Sets the model's look as the player's state machine enters a state. Each handler runs the base
 * entry first, then reaches the animation through the Player found when the state was initialized.
 * The running flag set on entering the start or victory state outlasts that state, since nothing
 * here clears it on exit; entering idle does.
 */
#include "game/character/player_simple_states.h"

#include "game/character/animator_hash.h"
#include "game/character/player.h"
#include "game/character/player_animation_controller.h"

namespace Gameplay::Character::PlayerStates {

namespace {
// Null when the state machine's node has no Player or the player has no animation component; the
// state is then entered without changing the model.
PlayerAnimationController* AnimationOf(const PlayerStateMachineState& state) {
    const Player* player = state.Controller();
    return player ? player->Animation() : nullptr;
}
} // namespace

void StartPlayerState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                    int layerIndex) {
    PlayerStateMachineState::OnStateEnter(animator, stateInfo, layerIndex);
    if (PlayerAnimationController* animation = AnimationOf(*this)) {
        animation->StartMove();
    }
}

void IdleState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) {
    PlayerStateMachineState::OnStateEnter(animator, stateInfo, layerIndex);
    if (PlayerAnimationController* animation = AnimationOf(*this)) {
        // Clears the running and attack flags as well as firing the reset trigger, so it also ends
        // the run begun by StartPlayerState or VictoryState.
        animation->Reset();
    }
}

void LoseState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) {
    PlayerStateMachineState::OnStateEnter(animator, stateInfo, layerIndex);
    if (PlayerAnimationController* animation = AnimationOf(*this)) {
        // Only the trigger is set; the running and attack flags keep their values.
        animation->SetTrigger(AnimatorHash::Lose, true);
    }
}

void VictoryState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                int layerIndex) {
    PlayerStateMachineState::OnStateEnter(animator, stateInfo, layerIndex);
    if (PlayerAnimationController* animation = AnimationOf(*this)) {
        // Uses the running flag, not the animation's "Victory" trigger.
        animation->StartMove();
    }
}

} // namespace Gameplay::Character::PlayerStates
