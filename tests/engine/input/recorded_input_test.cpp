/*
 * Plays a scripted drag and tap through a recorder and checks that a playback of the recorded
 * frames gives the same entries at the same polls.
 */
#include "engine/input/recorded_input.h"
#include "engine/input/scripted_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Engine::InputEvents;

// The entries each of `polls` polls of `source` delivered, as kind and position.
std::vector<std::vector<std::pair<InputEvents::Kind, Engine::Vec2>>> Deliveries(Engine::IInputSource& source,
                                                                                int polls) {
    std::vector<std::vector<std::pair<InputEvents::Kind, Engine::Vec2>>> result;
    for (int i = 0; i < polls; ++i) {
        InputEvents events;
        source.Poll(events, 1.0f / 60.0f);
        // A poll without entries still gets an empty list, so the index in the result stays the
        // poll number and gaps are compared too.
        result.emplace_back();
        for (const auto& entry : events.Entries()) {
            result.back().emplace_back(entry.kind, entry.position);
        }
    }
    return result;
}

TEST(RecordedInputTest, PlaybackDeliversWhatTheRecordedSourceDeliveredPollForPoll) {
    auto script = std::make_shared<Engine::ScriptedInput>();
    script->AtFrame(1).Press({10, 20}).DragTo({40, 20}, 3).Wait(2).Release().AtFrame(9).Tap({5, 5});
    Engine::InputRecorder recorder(script);
    const auto live = Deliveries(recorder, 12);
    // Polls with nothing are not kept.
    EXPECT_EQ(recorder.FramesPolled(), 12u);
    EXPECT_LT(recorder.Frames().size(), 12u);
    EXPECT_EQ(recorder.Frames().front().frame, 1u);

    // The empty polls were not kept, so the playback has to find the gaps from the frame numbers
    // stored with the rest.
    Engine::InputPlayback playback(recorder.Frames());
    EXPECT_EQ(Deliveries(playback, 12), live);
}

} // namespace
