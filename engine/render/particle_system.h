#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace Engine {

// A particle emitter as state: it plays for Duration seconds (one emission cycle) and then stops, or
// starts the cycle again when looping. Playback advances in the render phase (ParticleSimulation) on
// scaled time, or real time when asked. Headless there are no particles to draw; IsAlive tells whether
// the last emitted particles (StartLifetime seconds long) could still be on screen.
//
// Enabling it (activating its node) plays it from the start when PlayOnAwake is set; disabling it stops
// and clears it. Play, Pause, Stop, Clear and Simulate act on the active particle systems below too
// unless withChildren is false.
class ParticleSystem : public Component {
public:
    float Duration() const { return _duration; }
    // Negative durations read as 0.
    void SetDuration(float seconds);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }
    bool UseUnscaledTime() const { return _useUnscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { _useUnscaledTime = unscaled; }
    ColorRGBA StartColor() const { return _startColor; }
    void SetStartColor(ColorRGBA color) { _startColor = color; }
    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds) { _startLifetime = seconds > 0.0f ? seconds : 0.0f; }

    // Playback position within the cycle, 0..Duration. Setting it keeps the play state.
    float Time() const { return _time; }
    void SetTime(float seconds);

    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    bool IsStopped() const { return _state == State::Stopped; }
    bool IsAlive() const { return _state != State::Stopped || _lingering > 0.0f; }

    // A stopped system starts from time 0, a paused one resumes, a playing one goes on. Ignored while
    // the component is not active and enabled.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Stops emitting; the time goes back to 0. Without clear the particles already out live on.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes the particles already out.
    void Clear(bool withChildren = true);
    // Fast-forwards by seconds (from time 0 when restart) and leaves the system paused (stopped if a
    // non-looping cycle ended).
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    // One step of playback; ParticleSimulation calls it every frame for enabled systems.
    void Advance(float deltaTime);

    // Designer fields: the emission cycle, looping, start on enable, time base, start colour and lifetime.
    void Reflect(FieldVisitor& visitor) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };

    template <typename F> void ForEach(bool withChildren, F&& action);
    void PlaySelf();
    void StopSelf(bool clear);

    float _duration = 5.0f;
    bool _loop = true;
    bool _playOnAwake = true;
    bool _useUnscaledTime = false;
    ColorRGBA _startColor = ColorRGBA::White();
    float _startLifetime = 5.0f;

    State _state = State::Stopped;
    float _time = 0.0f;
    float _lingering = 0.0f;
};

} // namespace Engine
