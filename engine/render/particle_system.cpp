/*
 * Runs particle playback as a state machine over play state, cycle time and lingering time. The
 * public controls reach this system and, unless told otherwise, those below it through ForEach,
 * while Advance moves time forward. Lingering time is how long particles already out live on after
 * a stop, and it runs down only while stopped.
 */
#include "engine/render/particle_system.h"

#include "engine/content/field_visitor.h"
#include "engine/core/mathf.h"
#include "engine/render/particle_simulation.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <cmath>

namespace Engine {

template <typename F> void ParticleSystem::ForEach(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    // Self first, then the active systems below; an inactive node contributes only itself.
    action(*this);
    // The walk starts at the child nodes, so a second particle system on this same node is not
    // reached.
    for (size_t i = 0; i < GetNode().ChildCount(); ++i) {
        for (ParticleSystem* child : GetNode().Child(i)->GetComponentsInChildren<ParticleSystem>()) {
            action(*child);
        }
    }
}

void ParticleSystem::SetDuration(float seconds) {
    // A NaN or infinite duration becomes 0. The position is then pulled into the new cycle: at
    // time 4, a duration of 3 leaves time 3.
    _duration = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    _time = Mathf::Min(_time, _duration);
}

void ParticleSystem::SetTime(float seconds) {
    _time = std::isfinite(seconds) ? Mathf::Clamp(seconds, 0.0f, _duration) : 0.0f;
}

void ParticleSystem::PlaySelf() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    // Only a stopped system rewinds; a paused one keeps its time and so resumes.
    if (_state == State::Stopped) {
        _time = 0.0f;
    }
    _state = State::Playing;
}

void ParticleSystem::StopSelf(bool clear) {
    // Stopping an already stopped system must not refill the countdown, or repeated stops would
    // keep it alive.
    if (_state != State::Stopped) {
        _lingering = _startLifetime;
    }
    _state = State::Stopped;
    _time = 0.0f;
    if (clear) {
        _lingering = 0.0f;
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        if (system._state == State::Playing) {
            system._state = State::Paused;
        }
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEach(withChildren, [clear](ParticleSystem& system) { system.StopSelf(clear); });
}

void ParticleSystem::Clear(bool withChildren) {
    // State and time stay as they are, so a playing system goes on and still counts as alive.
    ForEach(withChildren, [](ParticleSystem& system) { system._lingering = 0.0f; });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForEach(withChildren, [seconds, restart](ParticleSystem& system) {
        if (restart) {
            system._time = 0.0f;
            system._lingering = 0.0f;
        }
        // Advance moves the cycle only while Playing, so the state is forced first, with no check
        // for being enabled as in PlaySelf. If the cycle ends inside Advance the state is Stopped
        // and the pause below is skipped.
        system._state = State::Playing;
        system.Advance(seconds);
        if (system._state == State::Playing) {
            system._state = State::Paused;
        }
    });
}

void ParticleSystem::Advance(float deltaTime) {
    // Written as a negation so that NaN is rejected too; it would otherwise stay in _time.
    if (!(deltaTime > 0.0f)) {
        return;
    }
    if (_state != State::Playing) {
        if (_state == State::Stopped && _lingering > 0.0f) {
            _lingering = Mathf::Max(0.0f, _lingering - deltaTime);
        }
        return;
    }
    _time += deltaTime;
    if (_time < _duration) {
        return;
    }
    if (_loop) {
        // Wrapping keeps the excess: with duration 5, time 5.2 becomes 0.2, so loops do not drift
        // with the frame rate.
        _time = Mathf::Repeat(_time, _duration);
        return;
    }
    // The cycle ended: the last particles live on for their lifetime, counted from the end.
    const float overshoot = _time - _duration;
    // Time rests at the end here, while StopSelf puts it at 0; PlaySelf rewinds in both cases.
    _time = _duration;
    _state = State::Stopped;
    // With duration 5, lifetime 2 and time 5.5, the overshoot is 0.5 and 1.5 seconds remain. An
    // overshoot beyond the lifetime gives 0.
    _lingering = Mathf::Max(0.0f, _startLifetime - overshoot);
}

void ParticleSystem::Reflect(FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("duration", _duration).Min(0.0f);
    visitor.Field("loop", _loop);
    visitor.Field("playOnAwake", _playOnAwake);
    visitor.Field("useUnscaledTime", _useUnscaledTime);
    visitor.Field("startColor", _startColor);
    visitor.Field("startLifetime", _startLifetime).Min(0.0f);
}

void ParticleSystem::OnEnable() {
    GetScene().Service<ParticleSimulation>().Add(*this);
    if (_playOnAwake) {
        // Simulate can leave a disabled system paused partway; forcing Stopped makes PlaySelf
        // start from 0.
        _state = State::Stopped;
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    if (ParticleSimulation* simulation = GetScene().FindService<ParticleSimulation>()) {
        simulation->Remove(*this);
    }
    _state = State::Stopped;
    _time = 0.0f;
    _lingering = 0.0f;
}

} // namespace Engine
