/*
 * Drives the scene one frame at a time; the public run methods differ only in when they stop, and
 * each clears an earlier stop request first.
 */
#include "engine/app/app.h"

#include "engine/scene/scene.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace Engine {

float App::FrameLength() const {
    if (_frameLength > 0.0f) {
        return _frameLength;
    }
    const int rate = _scene.GetClock().TargetFrameRate();
    return rate > 0 ? 1.0f / static_cast<float>(rate) : 1.0f / 60.0f;
}

void App::Frame() {
    // Only a paced loop looks at the clock: a headless run is a function of its input alone.
    const auto start = _paced ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    if (_beforeFrame) {
        _beforeFrame();
    }
    const float length = FrameLength();
    _scene.Tick(length);
    ++_framesRun;
    if (_paced) {
        // The wait is measured from the frame's start, so time spent working shortens it.
        std::this_thread::sleep_until(start + std::chrono::duration<float>(length));
    }
}

void App::RunFrames(uint64_t frames) {
    _stopRequested = false;
    for (uint64_t i = 0; i < frames && !_stopRequested; ++i) {
        Frame();
    }
}

void App::RunSeconds(double seconds) {
    // The small slack absorbs rounding: a quotient of 60.0000001 gives 60 frames, not 61.
    const auto frames = static_cast<uint64_t>(std::ceil(seconds / FrameLength() - 1e-6));
    RunFrames(frames);
}

// The condition is not checked before the first frame. A stop request ends the loop with false
// unless the condition holds after that frame.
bool App::RunUntil(const std::function<bool()>& condition, uint64_t maxFrames) {
    _stopRequested = false;
    for (uint64_t i = 0; i < maxFrames && !_stopRequested; ++i) {
        Frame();
        if (condition()) {
            return true;
        }
    }
    return false;
}

} // namespace Engine
