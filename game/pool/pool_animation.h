#pragma once

#include "engine/animation/animator.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/pool/pool_object.h"

namespace Pool {

// A pooled one-shot animation that returns itself once the state its animator plays has run once.
class PoolAnimation : public PoolObject {
public:
    // Designer-set: plays the one-shot animation.
    Engine::Ref<Engine::Animator> animator;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // Taken from the pool: activated, and a hide routine starts.
    void OnPop() override;

    // Activates it where it is and starts a hide routine. A resting one leaves its queue, since it is in
    // use again.
    void Show();
    // Stops every routine on this component, then back to the pool.
    void Hide();
    // Stops every routine on this component without pushing.
    void StopHideWaiter();

private:
    // One frame (so the animator has entered its state), then the length of the state playing on the
    // first layer in scaled time, then Push.
    Engine::Routine HideWaiter();
};

} // namespace Pool
