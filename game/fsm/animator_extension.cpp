/*
 * Sets an animator trigger by hash or by name, optionally clearing the trigger parameters
 * beforehand.
 */
#include "game/fsm/animator_extension.h"

#include "engine/animation/animator.h"

namespace Internal::FSM::Scripts {

void AnimatorExtension::SetTrigger(Engine::Animator& animator, int32_t triggerHash, bool resetAll) {
    // The clearing has to run before SetTrigger; afterwards it would wipe out the new request as
    // well.
    if (resetAll) {
        ResetAllTriggers(animator);
    }
    animator.SetTrigger(triggerHash);
}

void AnimatorExtension::SetTrigger(Engine::Animator& animator, std::string_view trigger, bool resetAll) {
    if (resetAll) {
        ResetAllTriggers(animator);
    }
    animator.SetTrigger(trigger);
}

void AnimatorExtension::ResetAllTriggers(Engine::Animator& animator) {
    for (const Engine::AnimatorParameter& parameter : animator.Parameters()) {
        // Parameters of other types hold lasting values and are left alone.
        if (parameter.type == Engine::AnimatorParameterType::Trigger) {
            animator.ResetTrigger(parameter.nameHash);
        }
    }
}

} // namespace Internal::FSM::Scripts
