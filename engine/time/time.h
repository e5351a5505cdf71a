#pragma once

#include "engine/time/clock.h"

namespace Engine {

// Static access to the clock of the scene being run (the most recently created live scene), for code
// that is not a component. Reads 0 when no scene exists.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double GameTime();
    static double UnscaledTime();
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static Clock* Current();
    static void SetCurrent(Clock* clock);
};

} // namespace Engine
