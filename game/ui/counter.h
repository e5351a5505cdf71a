#pragma once

#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/pool/pool_object.h"
#include "game/ui/counter_view.h"

#include <string>

namespace Ui::Components {

// A pooled counter that counts up to a number and reports when its animation has played once.
class Counter : public Pool::PoolObject {
public:
    Engine::Event<Counter&> Finished;

    int delayFrames = 2;
    std::string prefix = "+";
    Engine::Ref<CounterView> view;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;
    void OnPop() override;
    void OnPush() override;

    // Activates the node; once the animator's current state has played (from the next frame on),
    // Finished is raised.
    void Show();
    // Starts the count-up on this counter.
    void AddAnimated(int count);
    // The count-up, not started, for a runner of the caller's choice: shows prefix + "1", then raises the
    // shown number by one every delayFrames frames until it is `count`. A count below 1 shows nothing and
    // ends; the routine also ends when the counter is destroyed or goes back to the pool, so a count
    // still running on another component cannot write into the counter's next use.
    Engine::Routine CountUp(int count);
    void Hide();

private:
    Engine::Routine WaitForFinish();

    Engine::Ref<Engine::Animator> _animator;
    // Changes with every take and push: a count-up belongs to the use it was started in.
    unsigned _use = 0;
};

} // namespace Ui::Components
