/*
 * Runs a routine that raises a haptic request, waits framesFrequency frames and repeats until the
 * game clock passes the end time. Call checks the channel before starting the routine, and the
 * routine checks it again on each round. Spacing counts frames while the length counts seconds, so
 * the number of requests depends on the frame rate.
 */
#include "game/haptics/haptic_continuous_feedback.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"
#include "game/haptics/haptic_feedback_event_channel_so.h"
#include "game/utilities/wait_for_frames.h"

namespace Haptic::Scripts {

void HapticContinuousFeedback::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("framesFrequency", framesFrequency).Min(1);
    visitor.Field("type", type);
    visitor.Field("eventChannel", eventChannel);
}

void HapticContinuousFeedback::Call(float duration) {
    if (!eventChannel.Get()) {
        Engine::Log::Error("HapticContinuousFeedback on '" + GetNode().Name() +
                           "' has no event channel; nothing is requested");
        return;
    }
    StartRoutine(Repeat(duration));
}

void HapticContinuousFeedback::Stop() {
    StopAllRoutines();
}

Engine::Routine HapticContinuousFeedback::Repeat(float duration) {
    // At 60 frames per game second, a framesFrequency of 5 and a duration of 0.2 raise three
    // requests, at about 0, 0.083 and 0.167; the next would fall at 0.25, past the end.
    const double end = Engine::Time::GameTime() + duration;
    Utilities::WaitForFrames wait(framesFrequency);
    while (Engine::Time::GameTime() <= end) {
        // The channel is an asset and outlives the scene, but a designer may clear the field meanwhile.
        const HapticFeedbackEventChannelSO* channel = eventChannel.Get();
        if (!channel) {
            co_return;
        }
        channel->RaiseEvent(type.Get());
        // One wait object serves every round, so its count is restarted before it is awaited
        // again.
        wait.Reset();
        co_await Engine::Wait(wait);
    }
}

} // namespace Haptic::Scripts
