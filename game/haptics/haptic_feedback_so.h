#pragma once

#include "engine/content/asset.h"
#include "game/haptics/haptic_feedback_event_channel_so.h"
#include "game/haptics/haptic_feedback_type_so.h"

namespace Haptic::Scripts {

// A one-shot haptic request kept as an asset, so code and other assets can
// raise a designer-chosen kind on a designer-chosen channel without a scene object.
class HapticFeedbackSO : public Engine::Asset {
public:
    Engine::AssetRef<HapticFeedbackTypeSO> type;
    Engine::AssetRef<HapticFeedbackEventChannelSO> eventChannel;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // Raises type on eventChannel.
    void Call() const;
};

} // namespace Haptic::Scripts
