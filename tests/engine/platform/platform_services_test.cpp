#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/platform/audio_mixer_asset.h"
#include "engine/platform/audio_source_component.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/platform_types.h"
#include "engine/platform/recording_audio_mixer.h"
#include "engine/platform/recording_audio_source.h"
#include "engine/platform/recording_vibrator_bridge.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "support/log_capture.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Platform : public ::testing::Test {
protected:
    Platform() { Engine::PlatformServices::Reset(); }
    ~Platform() override { Engine::PlatformServices::Reset(); }
};

TEST_F(Platform, TheAppsDefaultsWriteAnalyticsToTheDataFolderAndTestsReplaceAnInstance) {
    PlatformTests::TempFolder folder;
    Engine::PlatformServices::InstallDefaults(folder.Path());
    Engine::PlatformServices::Analytics().ReportEvent("level_start", {{"level_number", 1}});
    Engine::PlatformServices::Analytics().Send();
    EXPECT_EQ(PlatformTests::ReadFile(folder.Path() / "analytics.jsonl"),
              "{\"event\":\"level_start\",\"params\":{\"level_number\":1}}\n");
    EXPECT_EQ(std::get<bool>(Engine::PlatformServices::Vibrator().Call("hasVibrator")), true);

    auto vibrator = std::make_unique<Engine::RecordingVibratorBridge>();
    Engine::RecordingVibratorBridge* recording = vibrator.get();
    Engine::PlatformServices::SetVibrator(std::move(vibrator));
    Engine::PlatformServices::Vibrator().Call("vibrate", {int64_t{50}});
    ASSERT_EQ(recording->Calls().size(), 1u);
    EXPECT_EQ(recording->Calls()[0].method, "vibrate");
}

TEST_F(Platform, WithNothingInstalledTheDefaultsStayInMemory) {
    PlatformTests::TempFolder folder;
    Engine::PlatformServices::Analytics().ReportEvent("level_finish", {});
    Engine::PlatformServices::Analytics().Send();
    EXPECT_EQ(Engine::PlatformServices::Analytics().PendingCount(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    Engine::PlatformServices::Mixer().SetFloat("SoundVolume", -80);
    EXPECT_EQ(Engine::PlatformServices::Mixer().GetFloat("SoundVolume"), -80.0f);
}

class AudioContent : public Platform {
protected:
    AudioContent() {
        Engine::RegisterPlatformTypes(_registry);
        auto mixer = std::make_unique<Engine::RecordingAudioMixer>();
        output = mixer.get();
        Engine::PlatformServices::SetMixer(std::move(mixer));
        Engine::PlatformServices::SetAudioSourceFactory([this](const std::string& name) {
            auto source = std::make_unique<Engine::RecordingAudioSource>(name);
            sources.push_back(source.get());
            return source;
        });
    }

    Engine::TypeRegistry _registry;
    Engine::AssetDatabase _assets{"unused", _registry};
    Engine::RecordingAudioMixer* output = nullptr;
    std::vector<Engine::RecordingAudioSource*> sources;
};

TEST_F(AudioContent, AMixerAssetSetsOnlyItsExposedParametersAndPassesThemOn) {
    _assets.AddSource("audio/main.json", R"({"type": "AudioMixer", "fields": {"exposedParameters": [
        {"name": "MusicVolume", "value": 0}, {"name": "SoundVolume", "value": -10}]}})");
    auto* mixer = _assets.Load<Engine::AudioMixerAsset>("audio/main.json");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->GetFloat("SoundVolume"), -10.0f);
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -80));
    EXPECT_EQ(mixer->GetFloat("MusicVolume"), -80.0f);

    TestSupport::LogCapture log;
    EXPECT_FALSE(mixer->SetFloat("VoiceVolume", 0));
    EXPECT_EQ(mixer->GetFloat("VoiceVolume"), std::nullopt);
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{"audio mixer 'main' exposes no parameter 'VoiceVolume'"});
    EXPECT_EQ(output->Sets(), (std::vector<Engine::RecordingAudioMixer::RecordedSet>{{"MusicVolume", -80}}));
}

TEST_F(AudioContent, AMixerListingAParameterTwiceFailsTheLoad) {
    _assets.AddSource("audio/twice.json", R"({"type": "AudioMixer", "fields": {"exposedParameters": [
        {"name": "MusicVolume"}, {"name": "MusicVolume"}]}})");
    TestSupport::LogCapture log;
    EXPECT_EQ(_assets.Load("audio/twice.json"), nullptr);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"audio/twice.json: exposed parameter 'MusicVolume' is listed twice"});
}

TEST_F(AudioContent, AnAudioSourceFromContentPlaysAtItsVolumeUnlessMuted) {
    _assets.AddSource("prefabs/ui.json", R"({"nodes": [{"name": "Ui", "children": [
        {"name": "Click", "components": [{"type": "AudioSource", "fields": {"volume": 0.5}}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "fields": {"mute": true}}]}]}]})");
    Engine::Scene scene;
    Engine::Node* ui = _assets.Instantiate("prefabs/ui.json", scene);
    ASSERT_NE(ui, nullptr);
    ui->Find("Click")->GetComponent<Engine::AudioSourceComponent>()->PlayOneShot("success");
    ui->Find("Quiet")->GetComponent<Engine::AudioSourceComponent>()->PlayOneShot("wrong");
    ASSERT_EQ(sources.size(), 1u) << "a muted source never needed an output";
    EXPECT_EQ(sources[0]->Name(), "Click");
    EXPECT_EQ(sources[0]->Plays(),
              (std::vector<Engine::RecordingAudioSource::RecordedPlay>{{"success", 0.5f}}));
}

} // namespace
