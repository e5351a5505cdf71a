/*
 * Shows the node for the length of an animation, then hides it. Show activates the node and, if it
 * is really active in the scene, starts a routine that reads the length of the animator's state,
 * waits that long and calls Hide.
 */
#include "game/effects/show_with_animation.h"

#include "engine/animation/animator.h"
#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace Gameplay::Feedbacks {

void ShowWithAnimation::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("animator", animator);
}

void ShowWithAnimation::Show() {
    GetNode().SetActive(true);
    if (GetNode().ActiveInHierarchy()) {
        StartRoutine(HideAfterAnimation());
    }
}

void ShowWithAnimation::Hide() {
    GetNode().SetActive(false);
}

Engine::Routine ShowWithAnimation::HideAfterAnimation() {
    float length = 0.0f;
    if (const Engine::Animator* present = animator.Get()) {
        // Read once, before the wait: if the animator changes state meanwhile, the hiding time
        // stays the same.
        length = present->GetCurrentAnimatorStateInfo(0).length;
    } else {
        Engine::Log::Error("ShowWithAnimation '" + GetNode().Name() +
                           "': no animator; it hides on the next frame");
    }
    co_await Engine::WaitForSeconds(length);
    Hide();
}

} // namespace Gameplay::Feedbacks
