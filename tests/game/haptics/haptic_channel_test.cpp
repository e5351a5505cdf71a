// The haptic channel and what raises and hears it: the warning when nobody listens (also once the
// manager is gone), the one-shot requests, the repeated request's timing, and the manager's vibrations.

#include "haptics_scene.h"

#include "engine/content/call_list.h"
#include "engine/scene/component_operations.h"
#include "engine/scene/node.h"
#include "game/haptics/audio_controller.h"
#include "game/haptics/haptic_continuous_feedback.h"
#include "game/haptics/haptic_feedback.h"
#include "game/haptics/haptic_feedback_so.h"
#include "game/haptics/haptics_manager.h"
#include "log_capture.h"

#include <gtest/gtest.h>

namespace HapticsTest {
namespace {

using Haptic::Scripts::HapticContinuousFeedback;
using Haptic::Scripts::HapticFeedback;
using Haptic::Scripts::HapticFeedbackEventChannelSO;
using Haptic::Scripts::HapticFeedbackSO;
using Haptic::Scripts::HapticsManager;
using Call = Engine::RecordingVibratorBridge::RecordedCall;

// Adds a manager with two known vibrations to the haptics scene, so a test can follow a request
// from the channel to the recorded vibrator calls.
class HapticChannel : public HapticsScene {
protected:
    HapticsManager* AddManager(const std::string& name = "Haptics") {
        // Inactive while its fields are set, as when it is loaded: it subscribes once it exists active.
        Engine::Node* node = GetScene().CreateNode(name);
        node->SetActive(false);
        auto* manager = node->AddComponent<HapticsManager>();
        manager->eventChannel = channel;
        manager->vibrations.resize(2);
        manager->vibrations[0].type = lightTap;
        manager->vibrations[0].milliseconds = 20;
        manager->vibrations[1].type = heavyHit;
        // Read as Android reads such a pattern, in milliseconds: wait 0, vibrate 40, pause 60,
        // vibrate 90.
        manager->vibrations[1].pattern = {0, 40, 60, 90};
        node->SetActive(true);
        return manager;
    }
    size_t NobodyWarnings(const TestSupport::LogCapture& log) const {
        size_t count = 0;
        for (const std::string& text : log.Warnings()) {
            // Compares the whole text, so other warnings logged meanwhile do not change the count.
            count += text == HapticFeedbackEventChannelSO::NobodyListeningWarning ? 1 : 0;
        }
        return count;
    }
};

TEST_F(HapticChannel, WarnsOncePerRequestNobodyHearsIncludingAfterTheManagerIsDestroyed) {
    TestSupport::LogCapture log;
    channel->RaiseEvent(lightTap);
    channel->RaiseEvent(heavyHit);
    // Two requests give two warnings: the channel does not fall silent after the first.
    EXPECT_EQ(NobodyWarnings(log), 2u);
    // Fixes the exact wording, since NobodyWarnings compares with the constant itself and would
    // not notice a change to it.
    EXPECT_EQ(std::string(HapticFeedbackEventChannelSO::NobodyListeningWarning),
              "An HapticFeedback was requested, but nobody picked it up. Check why there is no AudioManager "
              "already loaded, and make sure it's listening on this HapticFeedback Event channel.");

    HapticsManager* manager = AddManager();
    // Drops the two earlier warnings, so the next count covers just the requests made with a
    // manager present.
    log.Clear();
    channel->RaiseEvent(lightTap);
    EXPECT_EQ(NobodyWarnings(log), 0u);
    EXPECT_EQ(vibrator->Calls(), (std::vector<Call>{{"vibrate", {int64_t{20}}}}));

    // Disabled, the manager still hears requests (it never unsubscribes), so nothing warns.
    manager->SetEnabled(false);
    channel->RaiseEvent(lightTap);
    EXPECT_EQ(NobodyWarnings(log), 0u);

    GetScene().Destroy(&manager->GetNode());
    // The destruction takes effect during this frame, so the request has to come after it.
    Frame();
    channel->RaiseEvent(lightTap);
    EXPECT_EQ(NobodyWarnings(log), 1u);
    // The two calls are the one made while enabled and the one made while disabled; the third
    // request added none.
    EXPECT_EQ(vibrator->Calls().size(), 2u) << "a destroyed manager plays nothing";
}

TEST_F(HapticChannel, ListenersHearTheKindInSubscriptionOrder) {
    std::vector<std::string> heard;
    // The two integers only lend their addresses, as distinct keys for the two listeners.
    int first = 0, second = 0;
    channel->OnHapticFeedbackRequested.Add(
        &first, [&](const auto* kind) { heard.push_back("first " + kind->Name()); });
    channel->OnHapticFeedbackRequested.Add(
        &second, [&](const auto* kind) { heard.push_back("second " + kind->Name()); });
    channel->RaiseEvent(heavyHit);
    EXPECT_EQ(heard, (std::vector<std::string>{"first heavy_hit", "second heavy_hit"}));
}

// Covers what a request turns into: a single length, a pattern, or nothing when the kind is null
// or has no entry in the manager's list.
TEST_F(HapticChannel, ManagerPlaysEachKindsVibrationAndHonoursTheSwitches) {
    HapticsManager* manager = AddManager();
    struct Case {
        const char* what;
        Haptic::Scripts::HapticFeedbackTypeSO* kind;
        std::vector<Call> expected;
    };
    const Case cases[] = {
        {"a pulse", lightTap, {{"vibrate", {int64_t{20}}}}},
        {"a pattern played once",
         heavyHit,
         {{"vibrate", {std::vector<int64_t>{0, 40, 60, 90}, int32_t{-1}}}}},
        {"a kind without a vibration", Kind("success"), {}},
        {"no kind", nullptr, {}},
    };
    for (const Case& c : cases) {
        // Cleared before each case, so the whole recorded list can be compared instead of its last
        // entry.
        vibrator->ClearCalls();
        channel->RaiseEvent(c.kind);
        EXPECT_EQ(vibrator->Calls(), c.expected) << c.what;
    }

    // A loop index past the pattern would throw on the phone: it plays once instead.
    manager->vibrations[1].repeat = 4;
    vibrator->ClearCalls();
    channel->RaiseEvent(heavyHit);
    EXPECT_EQ(vibrator->Calls(),
              (std::vector<Call>{{"vibrate", {std::vector<int64_t>{0, 40, 60, 90}, int32_t{-1}}}}));
    // The pattern has four entries, so loop indexes 0 to 3 are valid. The 4 above was the first
    // one past the end, while 1 is passed on unchanged.
    manager->vibrations[1].repeat = 1;
    vibrator->ClearCalls();
    channel->RaiseEvent(heavyHit);
    EXPECT_EQ(vibrator->Calls(),
              (std::vector<Call>{{"vibrate", {std::vector<int64_t>{0, 40, 60, 90}, int32_t{1}}}}));

    // This is the manager's own switch. Unlike SetEnabled(false), which still let a request
    // vibrate in the first test, it silences the manager.
    manager->SetActive(false);
    vibrator->ClearCalls();
    channel->RaiseEvent(lightTap);
    EXPECT_TRUE(vibrator->Calls().empty()) << "paused manager";
    manager->SetActive(true);

    // The player's vibration switch silences it.
    auto* audio = GetScene().CreateNode("Audio")->AddComponent<Haptic::Scripts::AudioController>();
    TestSupport::LogCapture log; // no store and no mixer here: both only log
    audio->Initialize();
    audio->UpdateTaptic(false);
    channel->RaiseEvent(lightTap);
    EXPECT_TRUE(vibrator->Calls().empty()) << "vibration switched off";
    audio->UpdateTaptic(true);
    channel->RaiseEvent(lightTap);
    EXPECT_EQ(vibrator->Calls(), (std::vector<Call>{{"vibrate", {int64_t{20}}}}));
    // Destroying the controller must clear its shared instance, or a later test would find this
    // one's vibration setting.
    GetScene().Destroy(&audio->GetNode());
    Frame();
    EXPECT_EQ(Haptic::Scripts::AudioController::Instance(), nullptr);
}

TEST_F(HapticChannel, OneShotRequestsRaiseTheirKindAndNeedAChannel) {
    Listen();
    auto* feedback = GetScene().CreateNode("Button")->AddComponent<HapticFeedback>();
    feedback->type = heavyHit;
    feedback->eventChannel = channel;
    // Designers reach it through a bound call.
    Engine::CallList onPress;
    // The method is bound by name with no arguments, so renaming Call would break such bindings
    // without a compile error.
    onPress.calls.push_back({feedback, "Call", {}});
    onPress.Invoke();

    // Makes the same request as the component but needs no node or scene.
    HapticFeedbackSO request;
    request.type = lightTap;
    request.eventChannel = channel;
    request.Call();

    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, heavyHit);
    EXPECT_EQ(requests[1].kind, lightTap);

    // Capture starts only now, so the two errors counted below come from the two calls without a
    // channel.
    TestSupport::LogCapture log;
    feedback->eventChannel = nullptr;
    request.eventChannel = nullptr;
    feedback->Call();
    request.Call();
    // Still the two requests from before: without a channel a call logs an error and raises
    // nothing.
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(log.Errors().size(), 2u);
}

class ContinuousFeedback : public HapticChannel {
protected:
    // Runs one frame before handing the component out, so callers must read their start frame
    // after this returns.
    HapticContinuousFeedback* Add(int framesFrequency) {
        auto* feedback = GetScene().CreateNode("Buzzer")->AddComponent<HapticContinuousFeedback>();
        feedback->framesFrequency = framesFrequency;
        feedback->type = lightTap;
        feedback->eventChannel = channel;
        Frame();
        return feedback;
    }
    std::vector<uint64_t> RequestFramesFrom(uint64_t start) const {
        std::vector<uint64_t> frames;
        for (const Request& request : requests) {
            // Frames are given relative to the call, as the engine's frame count keeps running
            // across cases. The numbers are unsigned, so start must not be later than the first
            // request.
            frames.push_back(request.frame - start);
        }
        return frames;
    }
};

TEST_F(ContinuousFeedback, RaisesEveryFramesFrequencyFramesWhileTheDurationLasts) {
    struct Case {
        const char* what;
        float duration;
        int framesFrequency;
        float frameLength;
        std::vector<uint64_t> frames; // after the call's frame
    };
    // At 1/64 s a frame, one second is 64 frames, so requests 16 apart fall on 0, 16, 32, 48 and
    // 64: five, not four. A duration of 0.0625 s is 4 frames, which gives frames 0 to 4.
    const Case cases[] = {
        // Binary frame lengths, so game time lands on the end exactly: a request at the end still goes.
        {"a quarter second apart for one second", 1.0f, 16, 1.0f / 64, {0, 16, 32, 48, 64}},
        {"zero duration raises once", 0.0f, 10, 1.0f / 64, {0}},
        {"a frequency of 1 raises every frame", 0.0625f, 1, 1.0f / 64, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        requests.clear();
        ResetScene();
        Listen();
        HapticContinuousFeedback* feedback = Add(c.framesFrequency);
        const uint64_t start = Engine::Time::FrameCount();
        feedback->Call(c.duration);
        // 200 frames are a little over three seconds, well past the longest duration, so a request
        // that came too late would show up in the list.
        Frames(200, c.frameLength);
        EXPECT_EQ(RequestFramesFrom(start), c.frames) << c.what;
    }
}

TEST_F(ContinuousFeedback, SixtyFramesASecondTenApartRunsASecondAndStopEndsItEarlier) {
    Listen();
    HapticContinuousFeedback* feedback = Add(10);
    const uint64_t start = Engine::Time::FrameCount();
    feedback->Call(1.0f);
    Frames(120, 1.0f / 60);
    std::vector<uint64_t> frames = RequestFramesFrom(start);
    // Requests at 0, 10, 20, 30, 40 and 50 are certain. The seventh, at 60, may go either way
    // because 1/60 has no exact binary form.
    ASSERT_GE(frames.size(), 6u);
    ASSERT_LE(frames.size(), 7u); // the one at exactly 1 s depends on the rounding of 60 frame lengths
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i], 10 * i);
    }

    requests.clear();
    const uint64_t again = Engine::Time::FrameCount();
    feedback->Call(1.0f);
    // By frame 25 the requests at 0, 10 and 20 have gone out and the next is due at 30.
    Frames(25, 1.0f / 60);
    feedback->Stop();
    // Runs far past frames 30, 40 and 50, where requests would have followed without Stop.
    Frames(60, 1.0f / 60);
    EXPECT_EQ(RequestFramesFrom(again), (std::vector<uint64_t>{0, 10, 20}));
}

} // namespace
} // namespace HapticsTest
