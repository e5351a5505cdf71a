#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace Haptic::Scripts {

// The phone's vibrator service, called through the engine's bridge (Engine::PlatformServices::Vibrator)
// with the service's own method names and argument kinds:
//   Vibrate()                 -> "vibrate" with no arguments
//   Vibrate(50)               -> "vibrate" (long 50)
//   Vibrate({0, 40, 60}, -1)  -> "vibrate" (long[] {0, 40, 60}, int -1)
//   Cancel()                  -> "cancel" with no arguments
// Nothing asks the device first: HasVibrator answers true without a call. The argument-less form is
// passed on as it stands; a device bridge whose service lacks it decides what it means there. The bridge
// is looked up at every call, so a test's replacement (PlatformServices::SetVibrator) takes effect at once.
class AndroidVibration {
public:
    static void Vibrate();
    static void Vibrate(int64_t milliseconds);
    // repeat is the index in pattern to loop from, or -1 to play it once. The pattern is only borrowed
    // for the call, so none of these allocates.
    static void Vibrate(std::span<const int64_t> pattern, int32_t repeat);
    static void Vibrate(std::initializer_list<int64_t> pattern, int32_t repeat) {
        Vibrate(std::span<const int64_t>(pattern.begin(), pattern.size()), repeat);
    }
    static bool HasVibrator() { return true; }
    static void Cancel();
};

} // namespace Haptic::Scripts
