/*
 * Raises a haptic kind on a channel, both chosen in the asset's content, and logs an error when
 * the channel is missing.
 */
#include "game/haptics/haptic_feedback_so.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "game/haptics/haptic_feedback_event_channel_so.h"

namespace Haptic::Scripts {

void HapticFeedbackSO::Reflect(Engine::FieldVisitor& visitor) {
    Asset::Reflect(visitor);
    visitor.Field("type", type);
    visitor.Field("eventChannel", eventChannel).Required();
}

void HapticFeedbackSO::Call() const {
    if (const HapticFeedbackEventChannelSO* channel = eventChannel.Get()) {
        // An unset type is still raised, as null, which HapticsManager ignores.
        channel->RaiseEvent(type.Get());
        return;
    }
    Engine::Log::Error("HapticFeedbackSO '" + Name() + "' has no event channel; the request is dropped");
}

} // namespace Haptic::Scripts
