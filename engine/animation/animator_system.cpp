/*
 * Keeps the list of animators to evaluate and runs them in the Animation phase. Each animator
 * stores its slot index, which lets Remove empty the slot directly. Emptied slots stay as null
 * until Compact closes them after the pass, so the list never shifts under a running loop.
 */
#include "engine/animation/animator_system.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene.h"

namespace Engine {

AnimatorSystem::AnimatorSystem(Scene& scene) : SceneService(scene) {
    scene.RegisterPhase(FramePhase::Animation, this);
}

// Animators still listed lose their link here, so none of them keeps a pointer to the destroyed
// system.
AnimatorSystem::~AnimatorSystem() {
    for (Animator* animator : _animators) {
        if (animator) {
            animator->_systemIndex = -1;
            animator->_system = nullptr;
        }
    }
    GetScene().UnregisterPhase(FramePhase::Animation, this);
}

void AnimatorSystem::Add(Animator& animator) {
    // The index is tested too, because Remove resets only that; a removed animator can then be
    // added again.
    if (animator._system == this && animator._systemIndex >= 0) {
        return;
    }
    animator._system = this;
    animator._systemIndex = static_cast<int>(_animators.size());
    _animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    if (animator._system != this || animator._systemIndex < 0) {
        return;
    }
    _animators[static_cast<size_t>(animator._systemIndex)] = nullptr;
    ++_holes;
    animator._systemIndex = -1;
}

void AnimatorSystem::Compact() {
    if (_holes == 0) {
        return;
    }
    // Writing in place works because write never passes the slot being read. [A, null, C] becomes
    // [A, C], and C's index changes from 2 to 1.
    size_t write = 0;
    for (Animator* animator : _animators) {
        if (animator) {
            animator->_systemIndex = static_cast<int>(write);
            _animators[write++] = animator;
        }
    }
    _animators.resize(write);
    _holes = 0;
}

void AnimatorSystem::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Animation) {
        return;
    }
    const Clock& clock = GetScene().GetClock();
    const float scaled = clock.DeltaTime();
    const float unscaled = clock.UnscaledDeltaTime();
    // The count is taken once, so animators appended during the pass are not reached. Slots are
    // read by index because an append may reallocate the vector.
    const size_t count = _animators.size();
    for (size_t i = 0; i < count; ++i) {
        if (Animator* animator = _animators[i]) {
            animator->Evaluate(animator->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled
                                                                                          : scaled);
        }
    }
    Compact();
}

} // namespace Engine
