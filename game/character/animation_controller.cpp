/*
 * Forwards parameter changes and state jumps to a racer's model animator. The animator is looked
 * up through its handle on every call, so one that is unset or already destroyed turns the call
 * into a no-op instead of a crash.
 */
#include "game/character/animation_controller.h"

#include "engine/animation/animator.h"
#include "engine/content/field_visitor.h"
#include "engine/core/random.h"
#include "game/character/animator_hash.h"
#include "game/fsm/animator_extension.h"

namespace Gameplay::Character {

using Internal::FSM::Scripts::AnimatorExtension;

void AnimationController::SetTrigger(int32_t hash, bool resetAll) {
    if (Engine::Animator* model = animator.Get()) {
        // Goes through the extension rather than the animator itself, since the extension takes
        // the resetAll flag.
        AnimatorExtension::SetTrigger(*model, hash, resetAll);
    }
}

void AnimationController::SetBool(int32_t hash, bool value) {
    if (Engine::Animator* model = animator.Get()) {
        model->SetBool(hash, value);
    }
}

void AnimationController::SetFloat(int32_t hash, float value) {
    if (Engine::Animator* model = animator.Get()) {
        model->SetFloat(hash, value);
    }
}

void AnimationController::Play(int32_t hash, int layer, float normalizedTime) {
    if (Engine::Animator* model = animator.Get()) {
        model->Play(hash, layer, normalizedTime);
    }
}

void AnimationController::Play(std::string_view clipName, int layer, float normalizedTime) {
    if (Engine::Animator* model = animator.Get()) {
        model->Play(clipName, layer, normalizedTime);
    }
}

void AnimationController::PlayRandom(int32_t hash, int layer, float normalizedTimeDuration) {
    if (Engine::Animator* model = animator.Get()) {
        // The blend length comes before the layer here, while Play takes the layer first; swapping
        // them would still compile, as int and float convert silently. The last argument is the
        // random starting point.
        model->CrossFade(hash, normalizedTimeDuration, layer, Engine::Random::Shared().Value());
    }
}

void AnimationController::Reset() {
    // Uses SetTrigger above, so a missing animator is handled there.
    SetTrigger(AnimatorHash::Reset, false);
}

void AnimationController::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("animator", animator);
}

} // namespace Gameplay::Character
