/*
 * Forwards static calls to one shared clock pointer, installed through SetCurrent. While it is
 * null, setters do nothing and the value readers return fixed fallbacks.
 */
#include "engine/time/time.h"

namespace Engine {

namespace {
// Returns the pointer by reference so SetCurrent can assign through it. The pointer does not own
// the clock, so it must be replaced or cleared before that clock is destroyed.
Clock*& CurrentClock() {
    static Clock* clock = nullptr;
    return clock;
}
} // namespace

Clock* Time::Current() {
    return CurrentClock();
}
void Time::SetCurrent(Clock* clock) {
    CurrentClock() = clock;
}

float Time::DeltaTime() {
    return Current() ? Current()->DeltaTime() : 0.0f;
}
float Time::UnscaledDeltaTime() {
    return Current() ? Current()->UnscaledDeltaTime() : 0.0f;
}
// Without a clock this gives the default step, 0.02, rather than 0.
float Time::FixedDeltaTime() {
    return Current() ? Current()->FixedDeltaTime() : Clock::DefaultFixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    if (Current()) {
        Current()->SetFixedDeltaTime(seconds);
    }
}
float Time::TimeScale() {
    return Current() ? Current()->TimeScale() : 1.0f;
}
void Time::SetTimeScale(float scale) {
    if (Current()) {
        Current()->SetTimeScale(scale);
    }
}
double Time::GameTime() {
    return Current() ? Current()->GameTime() : 0.0;
}
double Time::UnscaledTime() {
    return Current() ? Current()->UnscaledTime() : 0.0;
}
uint64_t Time::FrameCount() {
    return Current() ? Current()->FrameCount() : 0;
}
// The fallback of -1 equals the initial value in Clock.
int Time::TargetFrameRate() {
    return Current() ? Current()->TargetFrameRate() : -1;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    if (Current()) {
        Current()->SetTargetFrameRate(framesPerSecond);
    }
}

} // namespace Engine
