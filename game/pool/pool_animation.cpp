/*
 * Times a pooled animation's return by the animator's current state: taking or showing it starts a
 * routine that waits and then pushes, while hiding it cancels the wait and pushes at once.
 */
#include "game/pool/pool_animation.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"

#include <string>

namespace Pool {

void PoolAnimation::Reflect(Engine::FieldVisitor& visitor) {
    PoolObject::Reflect(visitor);
    visitor.Field("animator", animator);
}

void PoolAnimation::OnPop() {
    PoolObject::OnPop();
    StartRoutine(HideWaiter());
}

void PoolAnimation::Show() {
    LeavePool();
    GetNode().SetActive(true);
    StartRoutine(HideWaiter());
}

void PoolAnimation::Hide() {
    // Stopped first, or a waiting HideWaiter could push again later, perhaps after the object had
    // been taken anew.
    StopAllRoutines();
    Push();
}

void PoolAnimation::StopHideWaiter() {
    StopAllRoutines();
}

Engine::Routine PoolAnimation::HideWaiter() {
    co_await Engine::NextFrame();
    float length = 0.0f;
    if (const Engine::Animator* playing = animator.Get()) {
        length = playing->GetCurrentAnimatorStateInfo(0).length;
    } else {
        Engine::Log::Error("PoolAnimation '" + Group() + "': no animator; it goes back on the next frame");
    }
    co_await Engine::WaitForSeconds(length);
    Push();
}

} // namespace Pool
