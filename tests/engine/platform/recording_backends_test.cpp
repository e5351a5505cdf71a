#include "engine/platform/recording_audio_mixer.h"
#include "engine/platform/recording_audio_source.h"
#include "engine/platform/recording_vibrator_bridge.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::VibratorArguments;
using Engine::VibratorResult;

TEST(RecordingVibratorBridge, RecordsEachCallWithItsArgumentKindsAndLogsItAtDebug) {
    Engine::RecordingVibratorBridge recording;
    // The same object seen through the interface; the concrete name is kept because the interface
    // is used here just for calling.
    Engine::VibratorBridge& bridge = recording;
    TestSupport::LogCapture log;
    const std::vector<int64_t> pattern = {0, 100, 50, 200};

    // A method with no answer to give returns an empty result, while "hasVibrator" answers true
    // without being configured.
    EXPECT_EQ(bridge.Call("vibrate"), VibratorResult{});
    bridge.Call("vibrate", {int64_t{50}});
    // The list holds 64-bit values and the second argument is a 32-bit int. The record keeps that
    // difference, so writing a plain number of another width here would change what is compared.
    bridge.Call("vibrate", {pattern, int32_t{-1}});
    bridge.Call("cancel");
    EXPECT_EQ(bridge.Call("hasVibrator"), VibratorResult{true});

    using Call = Engine::RecordingVibratorBridge::RecordedCall;
    const std::vector<Call> expected = {
        {"vibrate", {}}, {"vibrate", {int64_t{50}}}, {"vibrate", {pattern, int32_t{-1}}},
        {"cancel", {}},  {"hasVibrator", {}},
    };
    EXPECT_EQ(recording.Calls(), expected);
    EXPECT_NE(recording.Calls()[1].arguments[0],
              (Engine::RecordingVibratorBridge::RecordedArgument{int32_t{50}}))
        << "a long is not recorded as an int";

    // The log marks 64-bit values with an L: int64_t{50} is printed as 50L and int32_t{-1} as -1.
    EXPECT_EQ(log.Texts(Engine::LogLevel::Debug),
              (std::vector<std::string>{"vibrator: vibrate()", "vibrator: vibrate(50L)",
                                        "vibrator: vibrate([0L, 100L, 50L, 200L], -1)", "vibrator: cancel()",
                                        "vibrator: hasVibrator()"}));
    EXPECT_EQ(log.Lines().size(), 5u) << "debug lines only";
}

TEST(RecordingVibratorBridge, AnswersFromItsTableOfResults) {
    Engine::RecordingVibratorBridge bridge;
    // Replaces the built-in answer of true for this method.
    bridge.SetResult("hasVibrator", false);
    bridge.SetResult("hasAmplitudeControl", true);
    EXPECT_EQ(bridge.Call("hasVibrator"), VibratorResult{false});
    EXPECT_EQ(bridge.Call("hasAmplitudeControl"), VibratorResult{true});
    // A name without an entry in the table is not an error; it yields the empty result.
    EXPECT_EQ(bridge.Call("unknown"), VibratorResult{});
    bridge.ClearCalls();
    EXPECT_TRUE(bridge.Calls().empty());
}

TEST(RecordingAudioMixer, KeepsTheLastValueOfEachParameterAndRecordsEverySet) {
    Engine::RecordingAudioMixer recording;
    Engine::AudioMixer& mixer = recording;
    TestSupport::LogCapture log;
    // An empty optional means "never set", which keeps it apart from a parameter set to 0, as
    // SoundVolume is below.
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), std::nullopt);
    mixer.SetFloat("SoundVolume", 0);
    mixer.SetFloat("MusicVolume", -80);
    // -12.5 has an exact binary form, so the exact comparisons below are sound.
    mixer.SetFloat("MusicVolume", -12.5f);
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), -12.5f);
    EXPECT_EQ(mixer.GetFloat("SoundVolume"), 0.0f);

    using Set = Engine::RecordingAudioMixer::RecordedSet;
    // The history keeps both MusicVolume entries, -80 and then -12.5, although GetFloat reports
    // only the later one.
    EXPECT_EQ(recording.Sets(),
              (std::vector<Set>{{"SoundVolume", 0}, {"MusicVolume", -80}, {"MusicVolume", -12.5f}}));
    EXPECT_EQ(log.Texts(Engine::LogLevel::Debug),
              (std::vector<std::string>{"audio mixer: SoundVolume = 0", "audio mixer: MusicVolume = -80",
                                        "audio mixer: MusicVolume = -12.5"}));
}

TEST(RecordingAudioSource, RecordsOneShotsWithTheirVolumeScale) {
    Engine::RecordingAudioSource recording("clickSource");
    Engine::AudioSource& source = recording;
    TestSupport::LogCapture log;
    // No scale is given, so the play is recorded with the default of 1.
    source.PlayOneShot("successClick");
    source.PlayOneShot("wrongClick", 0.25f);

    using Play = Engine::RecordingAudioSource::RecordedPlay;
    EXPECT_EQ(recording.Plays(), (std::vector<Play>{{"successClick", 1.0f}, {"wrongClick", 0.25f}}));
    EXPECT_EQ(
        log.Texts(Engine::LogLevel::Debug),
        (std::vector<std::string>{"audio source \"clickSource\": play \"successClick\" once at volume 1",
                                  "audio source \"clickSource\": play \"wrongClick\" once at volume 0.25"}));
    recording.ClearPlays();
    EXPECT_TRUE(recording.Plays().empty());
}

} // namespace
