#pragma once

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "game/haptics/haptic_feedback_event_channel_so.h"
#include "game/haptics/haptic_feedback_type_so.h"

#include <cstdint>
#include <vector>

namespace Haptic::Scripts {

// The listener at the end of the haptic channel: it subscribes once it exists and plays the vibration
// designers set for each kind, through the phone's vibrator. A kind with no vibration set, and every
// request while the player has switched vibration off (AudioController's TapticOn), end here silently.
// The subscription is never removed by hand: a disabled manager still hears requests, and a destroyed
// one stops counting as a listener (the channel then warns that nobody picked a request up).
class HapticsManager : public Engine::Component {
public:
    // One kind's vibration: pattern (off/on milliseconds, played once from the start unless repeat is
    // an index to loop from) when it has entries, else a single pulse of milliseconds.
    struct Vibration {
        Engine::AssetRef<HapticFeedbackTypeSO> type;
        int milliseconds = 0;
        std::vector<int> pattern;
        int repeat = -1;

        void Reflect(Engine::FieldVisitor& visitor);

        // pattern as the service takes it (longs); refilled in place, so only a kind's first request
        // allocates.
        std::vector<int64_t> _servicePattern;
    };

    Engine::AssetRef<HapticFeedbackEventChannelSO> eventChannel;
    std::vector<Vibration> vibrations;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;

    bool IsActive() const { return _isActive; }
    // Pauses or resumes playback (requests are still heard, so the channel does not warn).
    void SetActive(bool isActive) { _isActive = isActive; }

    // The playback step for one request.
    void PlayHaptic(const HapticFeedbackTypeSO* kind);

private:
    bool _isActive = true;
};

} // namespace Haptic::Scripts
