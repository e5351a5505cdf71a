#include "game/haptics/haptics_manager.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/haptics/android_vibration.h"
#include "game/haptics/audio_controller.h"
#include "game/haptics/haptic_feedback_event_channel_so.h"

namespace Haptic::Scripts {

void HapticsManager::Vibration::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("type", type);
    visitor.Field("milliseconds", milliseconds).Min(0);
    visitor.Field("pattern", pattern);
    visitor.Field("repeat", repeat).Min(-1);
}

void HapticsManager::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("eventChannel", eventChannel);
    visitor.Field("vibrations", vibrations);
}

void HapticsManager::OnCreate() {
    // A pattern is handed to the service from its own buffer; room for it now keeps the first vibration
    // of each kind (a race's finish, say) from allocating.
    for (Vibration& vibration : vibrations) {
        vibration._servicePattern.reserve(vibration.pattern.size());
    }
    HapticFeedbackEventChannelSO* channel = eventChannel.Get();
    if (!channel) {
        Engine::Log::Error("HapticsManager on '" + GetNode().Name() + "' has no event channel to listen to");
        return;
    }
    channel->OnHapticFeedbackRequested.Add(this, &HapticsManager::PlayHaptic);
}

void HapticsManager::PlayHaptic(const HapticFeedbackTypeSO* kind) {
    // A null kind has to stop here: a vibration with no type set also reads as null and would
    // match it in the loop below.
    if (!_isActive || !kind) {
        return;
    }
    // Before the switches are loaded (or with no audio controller in the scene) they read as on.
    const AudioController* audio = AudioController::Instance();
    if (audio && audio->info() && !audio->info()->TapticOn) {
        return;
    }
    for (Vibration& vibration : vibrations) {
        if (vibration.type.Get() != kind) {
            continue;
        }
        if (!vibration.pattern.empty()) {
            // A repeat index past the pattern would make the service throw on the phone.
            const bool repeatInRange = vibration.repeat < static_cast<int>(vibration.pattern.size());
            vibration._servicePattern.assign(vibration.pattern.begin(), vibration.pattern.end());
            // With three entries the valid indexes are 0 to 2: a repeat of 2 is kept, 3 becomes -1
            // and plays once, and -1 passes through unchanged.
            AndroidVibration::Vibrate(vibration._servicePattern, repeatInRange ? vibration.repeat : -1);
        } else if (vibration.milliseconds > 0) {
            AndroidVibration::Vibrate(int64_t{vibration.milliseconds});
        }
        // The first match ends the search even when it has nothing to play, so a later entry for
        // the same kind is not reached.
        return;
    }
}

} // namespace Haptic::Scripts
