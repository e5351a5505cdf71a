#pragma once

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "game/haptics/haptic_feedback_event_channel_so.h"
#include "game/haptics/haptic_feedback_type_so.h"

namespace Haptic::Scripts {

// One haptic request on demand from a scene object: designers bind its "Call" operation to controls and
// handlers. Without a channel the call logs and does nothing.
class HapticFeedback : public Engine::Component {
public:
    Engine::AssetRef<HapticFeedbackTypeSO> type;
    Engine::AssetRef<HapticFeedbackEventChannelSO> eventChannel;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // Raises type on eventChannel.
    void Call();
};

} // namespace Haptic::Scripts
