/*
 * Translates game calls into animator parameters and passes the attack clip's events back out as
 * OnAttack and OnAttackFinished. Movement and attack are flags that hold until cleared, whereas
 * victory and reset are triggers. The clip handlers are registered only while the component is
 * enabled.
 */
#include "game/character/player_animation_controller.h"

#include "engine/animation/animator.h"
#include "game/character/animator_hash.h"

namespace Gameplay::Character {

namespace {
// These must match the event names in the attack clip exactly, or the handlers are not called.
constexpr std::string_view AttackEvent = "Attack";
constexpr std::string_view FinishAttackEvent = "FinishAttack";
} // namespace

void PlayerAnimationController::StartMove() {
    SetBool(AnimatorHash::Move, true);
}

void PlayerAnimationController::StopMove() {
    SetBool(AnimatorHash::Move, false);
}

void PlayerAnimationController::StartAttack() {
    SetBool(AnimatorHash::Attack, true);
}

void PlayerAnimationController::StopAttack() {
    SetBool(AnimatorHash::Attack, false);
}

void PlayerAnimationController::Victory() {
    SetTrigger(AnimatorHash::Victory, true);
}

void PlayerAnimationController::Reset() {
    // Both flags are cleared before the trigger is set, so the model does not go back to running
    // or swinging after the reset.
    StopMove();
    StopAttack();
    SetTrigger(AnimatorHash::Reset, true);
}

void PlayerAnimationController::Attack() {
    if (OnAttack.HasListeners()) {
        OnAttack.Raise();
    }
}

void PlayerAnimationController::FinishAttack() {
    if (OnAttackFinished.HasListeners()) {
        OnAttackFinished.Raise();
    }
}

void PlayerAnimationController::OnEnable() {
    if (Engine::Animator* model = Animator()) {
        // The handlers capture this component, so OnDisable has to remove them; passing it as the
        // owner lets one call there drop both.
        model->RegisterEventHandler(AttackEvent, this, [this] { Attack(); });
        model->RegisterEventHandler(FinishAttackEvent, this, [this] { FinishAttack(); });
    }
}

void PlayerAnimationController::OnDisable() {
    if (Engine::Animator* model = Animator()) {
        model->UnregisterEventHandlers(this);
    }
}

} // namespace Gameplay::Character
