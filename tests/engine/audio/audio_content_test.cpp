/*
 * Loads audio assets from JSON given in memory and checks what arrives at the platform's outputs.
 * The fixture registers the audio types and installs a recording mixer and a factory for recording
 * sources, keeping plain pointers to both. The tests then load or instantiate content, use it as a
 * game would, and compare the recordings and the captured log.
 */
#include "engine/audio/audio_mixer_asset.h"
#include "engine/audio/audio_source_component.h"
#include "engine/audio/audio_types.h"
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/recording_audio_mixer.h"
#include "engine/platform/recording_audio_source.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The mixer output and the audio source outputs replaced by recording ones the test can read.
class AudioContent : public ::testing::Test {
protected:
    AudioContent() {
        Engine::PlatformServices::Reset();
        Engine::RegisterAudioTypes(_registry);
        auto mixer = std::make_unique<Engine::RecordingAudioMixer>();
        // The pointer is taken before the move, since ownership goes to the platform services on
        // the next line but one.
        output = mixer.get();
        Engine::PlatformServices::SetMixer(std::move(mixer));
        Engine::PlatformServices::SetAudioSourceFactory([this](const std::string& name) {
            auto source = std::make_unique<Engine::RecordingAudioSource>(name);
            sources.push_back(source.get());
            return source;
        });
    }

    // The factory captures this fixture and appends to its list, so the services are reset while
    // the members still exist.
    ~AudioContent() override { Engine::PlatformServices::Reset(); }

    Engine::TypeRegistry _registry;
    Engine::AssetDatabase _assets{"unused", _registry};
    Engine::RecordingAudioMixer* output = nullptr;
    // Not owned here, and filled in the order the outputs are created. Read an entry only while
    // the scene that uses it is alive.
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
    // One entry only: neither the starting values 0 and -10 from the asset nor the refused
    // VoiceVolume reached the output.
    EXPECT_EQ(output->Sets(), (std::vector<Engine::RecordingAudioMixer::RecordedSet>{{"MusicVolume", -80}}));
}

TEST_F(AudioContent, AMixerListingAParameterTwiceFailsTheLoad) {
    _assets.AddSource("audio/twice.json", R"({"type": "AudioMixer", "fields": {"exposedParameters": [
        {"name": "MusicVolume"}, {"name": "MusicVolume"}]}})");
    TestSupport::LogCapture log;
    // A duplicate name fails the whole asset rather than keeping one of the two, and the error
    // gives the path within the file.
    EXPECT_EQ(_assets.Load("audio/twice.json"), nullptr);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{
                  "audio/twice.json: /fields: exposed parameter 'MusicVolume' is listed twice"});
}

TEST_F(AudioContent, AnAudioSourceFromContentPlaysAtItsVolumeUnlessMuted) {
    _assets.AddSource("prefabs/ui.json", R"({"nodes": [{"name": "Ui", "children": [
        {"name": "Click", "components": [{"type": "AudioSource", "fields": {"volume": 0.5}}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "fields": {"mute": true}}]}]}]})");
    Engine::Scene scene;
    Engine::Node* ui = _assets.Instantiate("prefabs/ui.json", scene);
    ASSERT_NE(ui, nullptr);
    // The output is made on the first audible play and takes its node's name, which is why only
    // Click shows up below.
    ui->Find("Click")->GetComponent<Engine::AudioSourceComponent>()->PlayOneShot("success");
    ui->Find("Quiet")->GetComponent<Engine::AudioSourceComponent>()->PlayOneShot("wrong");
    ASSERT_EQ(sources.size(), 1u) << "a muted source never needed an output";
    EXPECT_EQ(sources[0]->Name(), "Click");
    EXPECT_EQ(sources[0]->Plays(),
              (std::vector<Engine::RecordingAudioSource::RecordedPlay>{{"success", 0.5f}}));
}

} // namespace
