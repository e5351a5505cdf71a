#include "engine/animation/animator_system.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <span>

namespace Engine {

AnimatorSystem::AnimatorSystem(Scene& scene) : SceneService(scene) {
    scene.RegisterPhase(FramePhase::Animation, this);
    _scaledLog.reserve(kTimeLogFrames);
    _unscaledLog.reserve(kTimeLogFrames);
}

AnimatorSystem::~AnimatorSystem() {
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
}

void AnimatorSystem::Remove(Animator& animator) {
    if (animator._system != this || animator._systemIndex < 0) {
        return;
    }
    _animators[static_cast<size_t>(animator._systemIndex)] = nullptr;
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
    const size_t begin = std::min<size_t>(animator._sleepingSince, end);
    animator.ReplayFrames(std::span<const float>(log).subspan(begin, end - begin));
}

void AnimatorSystem::LogFrameTimes(float scaled, float unscaled) {
    if (_scaledLog.size() == kTimeLogFrames) {
        for (Animator* animator : _animators) {
            if (animator && animator->_asleep) {
                CatchUp(*animator);
                animator->_asleep = true;
                animator->_sleepingSince = 0;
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
    LogFrameTimes(scaled, unscaled);
    const size_t count = _animators.size();
    _inPass = true;
    for (size_t i = 0; i < count; ++i) {
        Animator* animator = _animators[i];
        if (!animator || animator->_asleep) {
            continue;
        }
        _passSlot = i;
        animator->Evaluate(animator->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
        // An animator removed by its own hooks left a hole here and may be gone.
        if (_animators[i] == animator && animator->CanSleep()) {
            animator->_asleep = true;
            animator->_sleepingSince = static_cast<uint32_t>(_scaledLog.size());
        }
    }
    _inPass = false;
    Compact();
}

} // namespace Engine
