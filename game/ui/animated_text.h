#pragma once

#include "engine/animation/animator.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/pool/pool_object.h"

namespace Packages::AnimatedText::Scripts {

// A flying text taken from the pool: it plays its animator's state once and goes back to the pool by
// itself, so whoever showed it keeps no reference.
class AnimatedText : public Pool::PoolObject {
public:
    void OnCreate() override;
    // Taken from the pool: activated, and the hide routine starts.
    void OnPop() override;
    void OnDisable() override;

    // Shows it where it is and starts the hide routine. A resting text leaves its queue, since it is in use
    // again.
    void Show();
    // Stops the hide routine and deactivates the node (it stays out of the pool).
    void Hide();

private:
    // One frame, so the animator has entered its state; that state's length in scaled time; then Push.
    Engine::Routine WaitForHide();

    Engine::Ref<Engine::Animator> _animator;
};

} // namespace Packages::AnimatedText::Scripts
