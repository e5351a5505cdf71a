#pragma once

#include "engine/content/asset.h"
#include "engine/core/event.h"

namespace Haptic::Scripts {

class HapticFeedbackTypeSO;

// The shared haptic hub (content/haptics/haptic_feedback_channel.json): anything may raise a request of a
// kind here, and the haptics manager listens. A request nobody hears is dropped with a warning, because it
// means the scene lost its manager. Handlers bound to a component stop counting once it is destroyed, so a
// channel that outlives its manager warns again.
class HapticFeedbackEventChannelSO : public Engine::Asset {
public:
    // The kind is null when the raiser names none.
    Engine::Event<const HapticFeedbackTypeSO*> OnHapticFeedbackRequested;

    static constexpr const char* NobodyListeningWarning =
        "An HapticFeedback was requested, but nobody picked it up. Check why there is no AudioManager "
        "already "
        "loaded, and make sure it's listening on this HapticFeedback Event channel.";

    // Hands kind to every listener in subscription order, or warns when there is none.
    void RaiseEvent(const HapticFeedbackTypeSO* kind) const;
};

} // namespace Haptic::Scripts
