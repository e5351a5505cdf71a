/*
 * Runs two independent routines on a pooled counter: CountUp raises the number in the view, and
 * WaitForFinish waits for the animator state's length and raises Finished with this counter.
 * Neither waits for the other, so a long count can still be running when Finished is raised. OnPop
 * and OnPush change _use, which CountUp compares after each wait to notice that its use is over.
 */
#include "game/ui/counter.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/utilities/wait_for_frames.h"

namespace Ui::Components {

void Counter::Reflect(Engine::FieldVisitor& visitor) {
    PoolObject::Reflect(visitor);
    visitor.Field("delayFrames", delayFrames).Min(0);
    visitor.Field("prefix", prefix);
    visitor.Field("view", view);
}

void Counter::OnCreate() {
    PoolObject::OnCreate();
    _animator = GetNode().GetComponent<Engine::Animator>();
}

void Counter::OnPop() {
    PoolObject::OnPop();
    ++_use;
}

void Counter::OnPush() {
    PoolObject::OnPush();
    ++_use;
}

void Counter::Show() {
    GetNode().SetActive(true);
    StartRoutine(WaitForFinish());
}

void Counter::AddAnimated(int count) {
    StartRoutine(CountUp(count));
}

void Counter::Hide() {
    GetNode().SetActive(false);
}

Engine::Routine Counter::CountUp(int count) {
    if (count < 1) {
        co_return;
    }
    const Engine::Ref<Counter> self(this);
    const unsigned use = _use;
    int shown = 1;
    if (CounterView* label = view.Get()) {
        label->Show(prefix + "1");
    }
    // A count of 3 shows the prefix with 1 at once, with 2 after one wait and with 3 after a
    // second, then the loop ends.
    while (shown < count) {
        Utilities::WaitForFrames step(delayFrames);
        co_await Engine::Wait(step);
        // The reference is tested first, because reading _use from a destroyed counter would be
        // invalid.
        if (!self || _use != use) {
            co_return;
        }
        ++shown;
        if (CounterView* label = view.Get()) {
            label->UpdateCount(prefix + std::to_string(shown));
        }
    }
}

Engine::Routine Counter::WaitForFinish() {
    co_await Engine::NextFrame();
    float length = 0.0f;
    if (const Engine::Animator* animator = _animator.Get()) {
        length = animator->GetCurrentAnimatorStateInfo(0).length;
    } else {
        Engine::Log::Error("Counter '" + Group() + "': no animator; it finishes on the next frame");
    }
    co_await Engine::WaitForSeconds(length);
    if (Finished.HasListeners()) {
        Finished.Raise(*this);
    }
}

} // namespace Ui::Components
