/*
 * Forwards each call to the phone's vibrator service by method name and keeps no state. The
 * argument kinds alone tell the three "vibrate" calls apart.
 */
#include "game/haptics/android_vibration.h"

#include "engine/platform/platform_services.h"

namespace Haptic::Scripts {

void AndroidVibration::Vibrate() {
    Engine::PlatformServices::Vibrator().Call("vibrate");
}

void AndroidVibration::Vibrate(int64_t milliseconds) {
    Engine::PlatformServices::Vibrator().Call("vibrate", {milliseconds});
}

void AndroidVibration::Vibrate(std::span<const int64_t> pattern, int32_t repeat) {
    // repeat goes through unchecked, so the caller keeps it inside the pattern, as HapticsManager
    // does.
    Engine::PlatformServices::Vibrator().Call("vibrate", {pattern, repeat});
}

void AndroidVibration::Cancel() {
    Engine::PlatformServices::Vibrator().Call("cancel");
}

} // namespace Haptic::Scripts
