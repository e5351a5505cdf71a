/*
 * Keeps the scene's animators in slots and evaluates the awake ones each frame. RunPhase logs the
 * frame's times, walks the awake bits in slot order, puts to sleep animators that allow it, then
 * closes the slots emptied by Remove. A sleeper remembers the log index of its first missed frame,
 * from which CatchUp replays. An animator's _systemIndex and _asleep must agree with its slot and
 * bit here, so they change together.
 */
#include "engine/animation/animator_system.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <bit>
#include <span>

namespace Engine {

AnimatorSystem::AnimatorSystem(Scene& scene) : SceneService(scene) {
    scene.RegisterPhase(FramePhase::Animation, this);
    // LogFrameTimes clears the logs at this size and clear keeps the capacity, so later pushes do
    // not allocate.
    _scaledLog.reserve(kTimeLogFrames);
    _unscaledLog.reserve(kTimeLogFrames);
}

AnimatorSystem::~AnimatorSystem() {
    // Animators may outlive the system, so their links back to it are cut first.
    for (Animator* animator : _animators) {
        if (animator) {
            animator->_systemIndex = -1;
            animator->_system = nullptr;
            animator->_asleep = false;
        }
    }
    GetScene().UnregisterPhase(FramePhase::Animation, this);
}

void AnimatorSystem::Add(Animator& animator) {
    if (animator._system == this && animator._systemIndex >= 0) {
        return;
    }
    animator._system = this;
    animator._systemIndex = static_cast<int>(_animators.size());
    _animators.push_back(&animator);
    // Called even for a sleeping animator, because it also grows _awake to cover the new slot;
    // RunPhase indexes those words without checking.
    MarkAwake(_animators.size() - 1, !animator._asleep);
}

void AnimatorSystem::MarkAwake(size_t slot, bool awake) {
    const size_t word = slot / 64;
    if (word >= _awake.size()) {
        _awake.resize(word + 1, 0);
    }
    const uint64_t bit = uint64_t{1} << (slot % 64);
    _awake[word] = awake ? (_awake[word] | bit) : (_awake[word] & ~bit);
}

void AnimatorSystem::Remove(Animator& animator) {
    if (animator._system != this || animator._systemIndex < 0) {
        return;
    }
    // The slot is emptied rather than erased, so the other animators' indices and a walk in
    // progress stay valid.
    _animators[static_cast<size_t>(animator._systemIndex)] = nullptr;
    MarkAwake(static_cast<size_t>(animator._systemIndex), false);
    ++_holes;
    animator._systemIndex = -1;
    animator._asleep = false; // it wakes (caught up) before it leaves, unless it is being destroyed
}

void AnimatorSystem::CatchUp(Animator& animator) {
    size_t end = _scaledLog.size();
    // During a pass the current frame is logged already; a sleeper the pass has not reached yet is
    // evaluated for it once awake.
    if (_inPass && animator._systemIndex >= 0 && static_cast<size_t>(animator._systemIndex) > _passSlot &&
        end > 0) {
        --end;
    }
    const std::vector<float>& log =
        animator.UpdateMode() == AnimatorUpdateMode::UnscaledTime ? _unscaledLog : _scaledLog;
    animator._asleep = false;
    if (animator._system == this && animator._systemIndex >= 0) {
        MarkAwake(static_cast<size_t>(animator._systemIndex), true);
    }
    // An animator asleep since index 5, woken between passes with 8 frames logged, replays entries
    // 5, 6 and 7. Woken during a pass that has yet to reach it, it replays 5 and 6, and the pass
    // evaluates it for 7. The min keeps the unsigned subtraction from wrapping.
    const size_t begin = std::min<size_t>(animator._sleepingSince, end);
    animator.ReplayFrames(std::span<const float>(log).subspan(begin, end - begin));
}

void AnimatorSystem::LogFrameTimes(float scaled, float unscaled) {
    // Runs before RunPhase sets _inPass, so CatchUp replays the log to its end. CatchUp also wakes
    // the animator, so its sleep is restored, now counted from index 0 of the emptied log.
    if (_scaledLog.size() == kTimeLogFrames) {
        for (Animator* animator : _animators) {
            if (animator && animator->_asleep) {
                CatchUp(*animator);
                animator->_asleep = true;
                animator->_sleepingSince = 0;
                MarkAwake(static_cast<size_t>(animator->_systemIndex), false);
            }
        }
        _scaledLog.clear();
        _unscaledLog.clear();
    }
    _scaledLog.push_back(scaled);
    _unscaledLog.push_back(unscaled);
}

void AnimatorSystem::Compact() {
    if (_holes == 0) {
        return;
    }
    size_t write = 0;
    for (Animator* animator : _animators) {
        if (animator) {
            animator->_systemIndex = static_cast<int>(write);
            // The write index never passes the one being read, so packing in place is sound and
            // keeps the order: A, hole, C becomes A, C, with C now at index 1.
            _animators[write++] = animator;
        }
    }
    _animators.resize(write);
    _holes = 0;
    // Bits belong to slots, and the slots have moved, so they are rebuilt from the animators' own
    // flags.
    std::fill(_awake.begin(), _awake.end(), 0);
    for (size_t slot = 0; slot < _animators.size(); ++slot) {
        if (!_animators[slot]->_asleep) {
            MarkAwake(slot, true);
        }
    }
}

void AnimatorSystem::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Animation) {
        return;
    }
    const Clock& clock = GetScene().GetClock();
    const float scaled = clock.DeltaTime();
    const float unscaled = clock.UnscaledDeltaTime();
    LogFrameTimes(scaled, unscaled);
    const size_t count = _animators.size();
    _inPass = true;
    // Slot order over the awake bits, read afresh at each step: an animator the pass wakes further on is
    // evaluated this frame, as one enabled during the pass (past `count`) is not.
    size_t i = 0;
    while (i < count) {
        const size_t word = i / 64;
        // Masks off the slots already passed: at i = 70 this reads word 1 and clears its lowest 6
        // bits.
        const uint64_t pending = _awake[word] & (~uint64_t{0} << (i % 64));
        if (pending == 0) {
            i = (word + 1) * 64;
            continue;
        }
        i = word * 64 + static_cast<size_t>(std::countr_zero(pending));
        // The last word may hold bits of animators added during this pass.
        if (i >= count) {
            break;
        }
        Animator* animator = _animators[i];
        if (!animator || animator->_asleep) {
            ++i;
            continue;
        }
        _passSlot = i;
        animator->Evaluate(animator->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
        // An animator removed by its own hooks left a hole here and may be gone.
        if (_animators[i] == animator && animator->CanSleep()) {
            animator->_asleep = true;
            // The current frame is already logged and evaluated, so the first missed entry is the
            // next one pushed.
            animator->_sleepingSince = static_cast<uint32_t>(_scaledLog.size());
            MarkAwake(i, false);
        }
        ++i;
    }
    _inPass = false;
    // Slots may move only now that the walk is over.
    Compact();
}

} // namespace Engine
