#pragma once

#include <cstdint>

namespace Engine {

// The scene's clocks: scaled and unscaled frame time, game time, the fixed step and its accumulator.
// Inside a physics step DeltaTime() reads the fixed step.
class Clock {
public:
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    static constexpr int DefaultMaxFixedStepsPerFrame = 8;

    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    // Steps shorter than a microsecond are refused so the step loop always ends.
    void SetFixedDeltaTime(float seconds);
    float TimeScale() const { return _timeScale; }
    // Negative scales are clamped to 0.
    void SetTimeScale(float scale);
    double GameTime() const { return _inFixedStep ? _fixedTime : _gameTime; }
    double UnscaledTime() const { return _unscaledTime; }
    double FixedTime() const { return _fixedTime; }
    uint64_t FrameCount() const { return _frameCount; }
    uint64_t FixedStepCount() const { return _fixedStepCount; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    int MaxFixedStepsPerFrame() const { return _maxFixedSteps; }
    void SetMaxFixedStepsPerFrame(int steps) { _maxFixedSteps = steps < 1 ? 1 : steps; }
    bool InFixedStep() const { return _inFixedStep; }

    // Driven by the scene: starts a frame of the given real length and returns how many physics steps
    // it holds (capped; time beyond the cap is dropped so a long frame cannot snowball).
    int BeginFrame(float unscaledDeltaTime);
    void BeginFixedStep();
    void EndFixedStep();

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _fixedDeltaTime = DefaultFixedDeltaTime;
    float _timeScale = 1.0f;
    double _gameTime = 0.0;
    double _unscaledTime = 0.0;
    double _fixedTime = 0.0;
    double _accumulator = 0.0;
    uint64_t _frameCount = 0;
    uint64_t _fixedStepCount = 0;
    int _targetFrameRate = -1;
    int _maxFixedSteps = DefaultMaxFixedStepsPerFrame;
    bool _inFixedStep = false;
};

} // namespace Engine
