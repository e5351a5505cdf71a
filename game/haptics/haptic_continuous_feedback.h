#pragma once

#include "engine/content/asset.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/haptics/haptic_feedback_event_channel_so.h"
#include "game/haptics/haptic_feedback_type_so.h"

namespace Haptic::Scripts {

// A haptic request repeated every framesFrequency frames for a stretch of game time, for a buzz that
// lasts (a long fill, a held press). The first request goes out at once, so a duration of 0 raises one.
class HapticContinuousFeedback : public Engine::Component {
public:
    int framesFrequency = 5;
    Engine::AssetRef<HapticFeedbackTypeSO> type;
    Engine::AssetRef<HapticFeedbackEventChannelSO> eventChannel;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // Raises type while the game time is at most its value now + duration (seconds). A second Call runs
    // beside the first; Stop ends both.
    void Call(float duration);
    // Ends every running request loop on this component.
    void Stop();

private:
    Engine::Routine Repeat(float duration);
};

} // namespace Haptic::Scripts
