/*
 * Binds the haptics and audio types to their content names, then exposes two component methods as
 * named operations. Content refers to these types and operations by the strings given here, so
 * changing one breaks the content that mentions it even though the code still compiles.
 */
#include "game/haptics/haptic_types.h"

#include "engine/content/type_registry.h"
#include "engine/scene/component_operations.h"
#include "game/haptics/audio_controller.h"
#include "game/haptics/haptic_continuous_feedback.h"
#include "game/haptics/haptic_feedback.h"
#include "game/haptics/haptic_feedback_event_channel_so.h"
#include "game/haptics/haptic_feedback_so.h"
#include "game/haptics/haptic_feedback_type_so.h"
#include "game/haptics/haptics_manager.h"
#include "game/haptics/race_haptic_feedbacks.h"

namespace Haptic::Scripts {

void RegisterHapticTypes(Engine::TypeRegistry& registry) {
    registry.Register<HapticFeedbackTypeSO>("HapticFeedbackTypeSO");
    registry.Register<HapticFeedbackEventChannelSO>("HapticFeedbackEventChannelSO");
    registry.Register<HapticFeedbackSO>("HapticFeedbackSO");
    registry.Register<HapticFeedback>("HapticFeedback");
    registry.Register<HapticContinuousFeedback>("HapticContinuousFeedback");
    registry.Register<HapticsManager>("HapticsManager");
    registry.Register<AudioController>("AudioController");
    registry.Register<RaceHapticFeedbacks>("RaceHapticFeedbacks");
    Engine::ComponentOperations::Register<HapticFeedback>("Call", &HapticFeedback::Call);
    // HapticContinuousFeedback::Call takes a duration, unlike the argument-less Call above, so
    // only its Stop is registered here as an operation.
    Engine::ComponentOperations::Register<HapticContinuousFeedback>("Stop", &HapticContinuousFeedback::Stop);
}

} // namespace Haptic::Scripts
