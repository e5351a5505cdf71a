/*
 * Passes a request to the subscribed listeners; the listener check comes first so that an unheard
 * request warns instead of vanishing.
 */
#include "game/haptics/haptic_feedback_event_channel_so.h"

#include "engine/core/log.h"

namespace Haptic::Scripts {

void HapticFeedbackEventChannelSO::RaiseEvent(const HapticFeedbackTypeSO* kind) const {
    if (!OnHapticFeedbackRequested.HasListeners()) {
        Engine::Log::Warning(NobodyListeningWarning);
        return;
    }
    OnHapticFeedbackRequested.Raise(kind);
}

} // namespace Haptic::Scripts
