// The shipped race scene's haptics and audio: its manager hears the shipped channel and plays the kinds'
// vibrations, and its controller applies the switches to the shipped mixer and clicks on its source.

#include "haptics_scene.h"

#include "engine/platform/recording_audio_source.h"
#include "engine/scene/node.h"
#include "game/haptics/audio_controller.h"
#include "game/haptics/haptics_manager.h"
#include "game/levels/saved_store.h"
#include "log_capture.h"

#include <gtest/gtest.h>

namespace HapticsTest {
namespace {

using Call = Engine::RecordingVibratorBridge::RecordedCall;

TEST_F(HapticsScene, TheRaceSceneVibratesForTheShippedKindsAndAppliesTheSavedSwitches) {
    LevelsTest::SavedStore saved;
    // Stored before Initialize so there is something to apply. Music is the third argument, so
    // sound and vibration are on and music is off.
    Services::DataSaver::Save(Haptic::Scripts::AudioController::Info(true, true, false));
    Engine::RecordingAudioSource* click = nullptr;
    // The factory is in place before the scene loads, so a source created at any later point is a
    // recording one. The pointer follows the newest source and does not own it.
    Engine::PlatformServices::SetAudioSourceFactory([&click](const std::string& name) {
        auto source = std::make_unique<Engine::RecordingAudioSource>(name);
        click = source.get();
        return source;
    });
    TestSupport::LogCapture log;
    ASSERT_TRUE(assets.LoadScene("scenes/race.json", GetScene()))
        << (log.Errors().empty() ? "" : log.Errors()[0]);
    auto* audio = GetScene().FindComponent<Haptic::Scripts::AudioController>();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(GetScene().FindComponent<Haptic::Scripts::HapticsManager>(), nullptr);

    // No frame is ticked after loading, so the manager must already be listening once LoadScene
    // returns.
    channel->RaiseEvent(lightTap);
    channel->RaiseEvent(heavyHit);
    EXPECT_EQ(vibrator->Calls(), (std::vector<Call>{{"vibrate", {int64_t{20}}}, {"vibrate", {int64_t{45}}}}));
    EXPECT_TRUE(log.Warnings().empty());

    audio->Initialize();
    // A switch that is on gives 0, one that is off gives -80, matching the saved record.
    EXPECT_EQ(mixer->GetFloat("SoundVolume"), 0.0f);
    EXPECT_EQ(mixer->GetFloat("MusicVolume"), -80.0f);
    // The clip name comes from the scene's own settings, so this also checks that they hold the
    // expected click.
    audio->PlayClip(audio->settings.successClick);
    ASSERT_NE(click, nullptr);
    ASSERT_EQ(click->Plays().size(), 1u);
    EXPECT_EQ(click->Plays()[0].clipName, "ui_success_click");
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
}

} // namespace
} // namespace HapticsTest
