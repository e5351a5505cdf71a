/*
 * Gives a pooled text a limited life: both OnPop and Show start a routine that waits for the
 * length of the animator's state and then pushes the text back. Without an animator the length
 * stays 0, so the push still happens.
 */
#include "game/ui/animated_text.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace Packages::AnimatedText::Scripts {

void AnimatedText::OnCreate() {
    PoolObject::OnCreate();
    _animator = GetNode().GetComponent<Engine::Animator>();
}

void AnimatedText::OnPop() {
    PoolObject::OnPop();
    StartRoutine(WaitForHide());
}

void AnimatedText::OnDisable() {
    Hide();
}

void AnimatedText::Show() {
    LeavePool();
    GetNode().SetActive(true);
    StartRoutine(WaitForHide());
}

void AnimatedText::Hide() {
    StopAllRoutines();
    // Hide is also reached through OnDisable, and this check keeps it from deactivating a node
    // that is already inactive.
    if (GetNode().ActiveSelf()) {
        GetNode().SetActive(false);
    }
}

Engine::Routine AnimatedText::WaitForHide() {
    co_await Engine::NextFrame();
    float length = 0.0f;
    if (const Engine::Animator* animator = _animator.Get()) {
        length = animator->GetCurrentAnimatorStateInfo(0).length;
    } else {
        Engine::Log::Error("AnimatedText '" + Group() + "': no animator; it goes back on the next frame");
    }
    co_await Engine::WaitForSeconds(length);
    Push();
}

} // namespace Packages::AnimatedText::Scripts
