// The vibrator service calls, exactly as the phone's service names them, and the sound, music and
// vibration switches: applied to the mixer, saved as the "Info" record, read back after a restart, and
// their defaults when the stored text does not read.

#include "haptics_scene.h"

#include "engine/audio/audio_source_component.h"
#include "engine/platform/recording_audio_source.h"
#include "engine/scene/node.h"
#include "game/haptics/android_vibration.h"
#include "game/haptics/audio_controller.h"
#include "game/levels/saved_store.h"
#include "log_capture.h"

#include <gtest/gtest.h>

#include <functional>

namespace HapticsTest {
namespace {

using Haptic::Scripts::AndroidVibration;
using Haptic::Scripts::AudioController;
using Call = Engine::RecordingVibratorBridge::RecordedCall;
using Set = Engine::RecordingAudioMixer::RecordedSet;

// Each row compares the full recorded list, so an extra call fails just as a wrong method name or
// argument does.
TEST_F(HapticsScene, EveryVibratorCallHasTheServicesMethodAndArguments) {
    struct Case {
        const char* what;
        std::function<void()> call;
        Call expected;
    };
    const std::vector<Case> cases = {
        {"argument-less vibrate", [] { AndroidVibration::Vibrate(); }, {"vibrate", {}}},
        {"vibrate for milliseconds",
         [] { AndroidVibration::Vibrate(int64_t{75}); },
         {"vibrate", {int64_t{75}}}},
        {"vibrate a pattern once",
         [] {
             // The second argument is the index to repeat from; -1 plays the pattern once.
             AndroidVibration::Vibrate({0, 30, 50, 30}, -1);
         },
         {"vibrate", {std::vector<int64_t>{0, 30, 50, 30}, int32_t{-1}}}},
        {"vibrate a pattern looping from 2",
         [] {
             // Index 2 is the last of the three entries, so the repetition starts at the 30.
             AndroidVibration::Vibrate({10, 20, 30}, 2);
         },
         {"vibrate", {std::vector<int64_t>{10, 20, 30}, int32_t{2}}}},
        {"cancel", [] { AndroidVibration::Cancel(); }, {"cancel", {}}},
    };
    for (const Case& c : cases) {
        vibrator->ClearCalls();
        c.call();
        EXPECT_EQ(vibrator->Calls(), std::vector<Call>{c.expected}) << c.what;
    }
    vibrator->ClearCalls();
    // The answer is true although the recorder sees no call, so it says nothing about the actual
    // hardware.
    EXPECT_TRUE(AndroidVibration::HasVibrator());
    EXPECT_TRUE(vibrator->Calls().empty()) << "the device is not asked";

    // A bridge installed later takes the next call.
    auto replacement = std::make_unique<Engine::RecordingVibratorBridge>();
    Engine::RecordingVibratorBridge* second = replacement.get();
    // Ownership moves to the services here. The fixture's own pointer still names the earlier
    // bridge and must not be read after this.
    Engine::PlatformServices::SetVibrator(std::move(replacement));
    AndroidVibration::Cancel();
    EXPECT_EQ(second->Calls(), (std::vector<Call>{{"cancel", {}}}));
}

// Builds the controller by hand on top of the haptics scene, with a saved store and a recording
// click source. Tests can therefore act before Initialize, and can replay a program start without
// loading the race scene.
class AudioSwitches : public HapticsScene {
protected:
    AudioSwitches() {
        Engine::PlatformServices::SetAudioSourceFactory([this](const std::string& name) {
            auto source = std::make_unique<Engine::RecordingAudioSource>(name);
            click = source.get();
            return source;
        });
    }
    // A fresh controller as the shipped scene has it: the shipped mixer and a click source.
    AudioController* MakeController() {
        Engine::Node* node = GetScene().CreateNode("Audio");
        auto* controller = node->AddComponent<AudioController>();
        Engine::Node* clickNode = GetScene().CreateNode("Click");
        clickNode->SetParent(node);
        controller->clickSource = clickNode->AddComponent<Engine::AudioSourceComponent>();
        controller->mixer = assets.Load<Engine::AudioMixerAsset>("settings/audio/main_mixer.json");
        return controller;
    }
    // The program again: a new scene, the store read back from its folder, a new controller.
    AudioController* Restart() {
        // The old scene goes first, which makes earlier controller pointers invalid. Reopening the
        // store then forces the switches to come from the folder, and clearing the sets leaves
        // just those made by the new Initialize.
        ResetScene();
        saved.Reopen();
        mixer->ClearSets();
        AudioController* controller = MakeController();
        controller->Initialize();
        return controller;
    }
    // An empty optional is unequal to any number, so a parameter without a value fails a
    // comparison instead of passing as 0.
    std::optional<float> Volume(const char* parameter) const { return mixer->GetFloat(parameter); }

    LevelsTest::SavedStore saved;
    Engine::RecordingAudioSource* click = nullptr;
};

TEST_F(AudioSwitches, InfoIsSavedAsJsonWithItsFieldsInOrder) {
    // The key is the nested type's bare name. Records are stored under it, so a different key
    // would no longer find the switches players have saved.
    EXPECT_EQ(Services::DataSaver::KeyOf<AudioController::Info>(), "Info");
    // The constructor takes sound, vibration, music, in that order.
    const AudioController::Info info(true, true, false);
    EXPECT_FALSE(info.MusicOn);
    EXPECT_TRUE(info.TapticOn);
    Services::DataSaver::Save(info);
    // The stored order is sound, music, vibration, unlike the constructor's. Info(true, true,
    // false) therefore puts its false in the middle.
    EXPECT_EQ(saved.Text("Info"), R"({"SoundOn":true,"MusicOn":false,"TapticOn":true})");
    // The argument is the fallback for a missing record; here the stored one must win over it.
    EXPECT_EQ(Services::DataSaver::Get(AudioController::Info{}), info);
}

TEST_F(AudioSwitches, NothingSavedLoadsEverythingOnAndSavesIt) {
    AudioController* controller = MakeController();
    EXPECT_FALSE(controller->info().has_value()) << "empty before Load";
    controller->Initialize();
    EXPECT_EQ(AudioController::Instance(), controller);
    ASSERT_TRUE(controller->info());
    EXPECT_EQ(*controller->info(), AudioController::Info(true, true, true));
    // Comparing the whole list also fixes the order, sound before music, and rules out repeated
    // sets.
    EXPECT_EQ(mixer->Sets(), (std::vector<Set>{{"SoundVolume", 0.0f}, {"MusicVolume", 0.0f}}));
    EXPECT_EQ(saved.Text("Info"), R"({"SoundOn":true,"MusicOn":true,"TapticOn":true})");
}

TEST_F(AudioSwitches, StoredTextThatDoesNotReadGivesTheDefaults) {
    // This is well-formed JSON, but the padding alone is as long as the limit, so the complete
    // text exceeds it. Length is the one reason to reject it.
    const std::string overlong =
        R"({"SoundOn":false,"pad":")" + std::string(Services::DataSaver::MaxRecordTextLength, 'x') + R"("})";
    // In order: no JSON at all, a cut-off object, an array in place of an object, a number and a
    // string where a switch belongs, and a text over the limit. In the fourth, MusicOn is a proper
    // false yet must come back true: one bad field discards the whole record.
    const std::string cases[] = {
        "not json",
        R"({"SoundOn":false,)",
        R"([false,false,false])",
        R"({"SoundOn":0,"MusicOn":false})",
        R"({"MusicOn":"off"})",
        overlong,
    };
    for (const std::string& text : cases) {
        saved.Put("Info", text);
        mixer->ClearSets();
        // A new capture for each text, so that exactly one warning can be expected every time.
        TestSupport::LogCapture log;
        AudioController* controller = MakeController();
        controller->Initialize();
        ASSERT_TRUE(controller->info());
        EXPECT_EQ(*controller->info(), AudioController::Info(true, true, true)) << text.substr(0, 40);
        EXPECT_EQ(Volume("SoundVolume"), 0.0f);
        EXPECT_EQ(Volume("MusicVolume"), 0.0f);
        EXPECT_EQ(log.Warnings().size(), 1u) << text.substr(0, 40);
        // The unreadable text is replaced by the defaults.
        EXPECT_EQ(saved.Text("Info"), R"({"SoundOn":true,"MusicOn":true,"TapticOn":true})");
        // The controller is removed and a frame ticked before the next round, so each text meets a
        // newly made controller.
        GetScene().Destroy(&controller->GetNode());
        Frame();
    }
    // A record with fields missing keeps the defaults for those alone.
    saved.Put("Info", R"({"MusicOn":false})");
    AudioController* controller = MakeController();
    controller->Initialize();
    // Sound and vibration are absent from the record and stay on; music is off as stored.
    EXPECT_EQ(*controller->info(), AudioController::Info(true, true, false));
}

TEST_F(AudioSwitches, EachSwitchIsAppliedSavedAndSurvivesARestart) {
    AudioController* controller = MakeController();
    controller->Initialize();
    // Drops the two sets made by Initialize, so the next list shows what UpdateMusic alone does:
    // one set, with the sound parameter left untouched.
    mixer->ClearSets();

    controller->UpdateMusic(false);
    EXPECT_EQ(mixer->Sets(), (std::vector<Set>{{"MusicVolume", -80.0f}}));
    EXPECT_EQ(saved.Text("Info"), R"({"SoundOn":true,"MusicOn":false,"TapticOn":true})");
    controller->UpdateSound(false);
    EXPECT_EQ(Volume("SoundVolume"), -80.0f);
    mixer->ClearSets();
    controller->UpdateTaptic(false);
    EXPECT_TRUE(mixer->Sets().empty()) << "vibration touches no mixer parameter";
    // Each update writes the full record, so the earlier two changes must still be in it.
    EXPECT_EQ(saved.Text("Info"), R"({"SoundOn":false,"MusicOn":false,"TapticOn":false})");

    controller = Restart();
    EXPECT_EQ(*controller->info(), AudioController::Info(false, false, false));
    EXPECT_EQ(mixer->Sets(), (std::vector<Set>{{"SoundVolume", -80.0f}, {"MusicVolume", -80.0f}}));

    controller->UpdateSound(true);
    // A second restart after turning sound back on shows that a switch can be saved in both
    // directions, while music keeps its stored off.
    controller = Restart();
    EXPECT_EQ(Volume("SoundVolume"), 0.0f);
    EXPECT_EQ(Volume("MusicVolume"), -80.0f);
}

TEST_F(AudioSwitches, ASwitchChangedBeforeLoadKeepsTheOtherSavedSwitches) {
    Services::DataSaver::Save(AudioController::Info(true, false, false));
    AudioController* controller = MakeController();
    // Initialize is deliberately not called. Had the update started from the defaults, the record
    // would show music and vibration on; both stay false, so the saved switches were read first.
    controller->UpdateSound(false);
    EXPECT_EQ(saved.Text("Info"), R"({"SoundOn":false,"MusicOn":false,"TapticOn":false})");
}

TEST_F(AudioSwitches, ClicksPlayOnceAtFullScaleOnlyWithSoundOn) {
    AudioController* controller = MakeController();
    // A volume other than 1 tells the two factors apart: a click at full scale on a source at 0.5
    // is recorded as 0.5.
    controller->clickSource->volume = 0.5f;
    controller->Initialize();
    controller->PlayClip("ui_success_click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->Plays(),
              (std::vector<Engine::RecordingAudioSource::RecordedPlay>{{"ui_success_click", 0.5f}}));
    controller->UpdateSound(false);
    controller->PlayClip("ui_wrong_click");
    // The count includes the earlier click, so staying at 1 means the second clip was not played.
    EXPECT_EQ(click->Plays().size(), 1u) << "sound off plays nothing";
}

} // namespace
} // namespace HapticsTest
