/*
 * Raises the chosen kind on the chosen channel when asked, and logs an error naming the node when
 * there is no channel. A missing type is no error here: it is raised as null, which HapticsManager
 * ignores.
 */
#include "game/haptics/haptic_feedback.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/haptics/haptic_feedback_event_channel_so.h"

namespace Haptic::Scripts {

void HapticFeedback::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("type", type);
    visitor.Field("eventChannel", eventChannel);
}

void HapticFeedback::Call() {
    if (const HapticFeedbackEventChannelSO* channel = eventChannel.Get()) {
        channel->RaiseEvent(type.Get());
        return;
    }
    Engine::Log::Error("HapticFeedback on '" + GetNode().Name() +
                       "' has no event channel; the request is dropped");
}

} // namespace Haptic::Scripts
