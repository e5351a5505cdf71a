#pragma once

#include "engine/time/clock.h"
#include "engine/time/time.h"

namespace CameraRigTest {

// Makes Time::DeltaTime read a chosen frame length for code called outside a scene frame; puts the
// previous clock back when it goes.
class FrameClock {
public:
    explicit FrameClock(float frameLength) : _previous(Engine::Time::Current()) {
        _clock.BeginFrame(frameLength);
        Engine::Time::SetCurrent(&_clock);
    }
    ~FrameClock() { Engine::Time::SetCurrent(_previous); }
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

private:
    Engine::Clock _clock;
    Engine::Clock* _previous;
};

} // namespace CameraRigTest
