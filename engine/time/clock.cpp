/*
 * Turns real frame lengths into scaled time and a count of fixed steps. After BeginFrame, the
 * caller brackets each counted step with BeginFixedStep and EndFixedStep, which switch DeltaTime
 * and GameTime to fixed values.
 */
#include "engine/time/clock.h"

#include <algorithm>

namespace Engine {

void Clock::SetFixedDeltaTime(float seconds) {
    _fixedDeltaTime = std::max(seconds, 1e-6f);
}

void Clock::SetTimeScale(float scale) {
    _timeScale = std::max(scale, 0.0f);
}

int Clock::BeginFrame(float unscaledDeltaTime) {
    unscaledDeltaTime = std::max(unscaledDeltaTime, 0.0f);
    ++_frameCount;
    _unscaledDeltaTime = unscaledDeltaTime;
    _deltaTime = unscaledDeltaTime * _timeScale;
    _unscaledTime += unscaledDeltaTime;
    _gameTime += _deltaTime;
    _accumulator += _deltaTime;
    // A small tolerance keeps frames that are whole multiples of the step from losing a step to rounding.
    const double step = _fixedDeltaTime;
    const double tolerance = step * 1e-4;
    int steps = 0;
    while (_accumulator + tolerance >= step && steps < _maxFixedSteps) {
        _accumulator -= step;
        ++steps;
    }
    // With a 0.02 step and cap 8, a one-second frame at scale 1 runs 0.16 seconds of steps and
    // drops 0.84, while _gameTime still advances the full second.
    if (steps == _maxFixedSteps && _accumulator + tolerance >= step) {
        _accumulator = 0.0;
    }
    _accumulator = std::max(_accumulator, 0.0);
    return steps;
}

void Clock::BeginFixedStep() {
    _inFixedStep = true;
    _fixedTime += _fixedDeltaTime;
    ++_fixedStepCount;
}

void Clock::EndFixedStep() {
    _inFixedStep = false;
}

} // namespace Engine
