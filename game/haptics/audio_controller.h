#pragma once

#include "engine/audio/audio_mixer_asset.h"
#include "engine/audio/audio_source_component.h"
#include "engine/content/initializable.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

#include <optional>
#include <string>

namespace Haptic::Scripts {

// The player's sound, music and vibration switches: applied to the mixer's exposed volumes (0 dB on,
// -80 dB off) and saved on the device as the "Info" record, so they survive a restart. Initialize (from
// the dependency container) makes this the scene's Instance and loads them. Stored text that does not
// read gives all switches on. Vibration is read by the haptics manager.
class AudioController : public Engine::Component, public Engine::IInitializable {
public:
    // The saved switches, e.g. {"SoundOn":true,"MusicOn":false,"TapticOn":true}.
    struct Info {
        bool SoundOn = true;
        bool MusicOn = true;
        bool TapticOn = true;

        Info() = default;
        Info(bool soundOn, bool tapticOn, bool musicOn)
            : SoundOn(soundOn), MusicOn(musicOn), TapticOn(tapticOn) {}
        void Reflect(Engine::FieldVisitor& visitor);

        friend bool operator==(const Info&, const Info&) = default;
    };
    // The interface clips, named by their asset.
    struct Settings {
        std::string successClick;
        std::string wrongClick;

        void Reflect(Engine::FieldVisitor& visitor);
    };

    static constexpr float OnVolume = 0.0f;
    static constexpr float OffVolume = -80.0f;

    Engine::Ref<Engine::AudioSourceComponent> clickSource;
    Engine::AssetRef<Engine::AudioMixerAsset> mixer;
    Settings settings;

    // Set by Initialize; cleared when that controller is destroyed.
    static AudioController* Instance();

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnDestroy() override;

    // Instance = this, then Load.
    void Initialize() override;
    // Reads the saved switches (all on when none are saved or they do not read), then applies and saves
    // sound and music.
    void Load();

    // None until Load has run.
    const std::optional<Info>& info() const { return _info; }

    // Plays clip once on clickSource while sound is on.
    void PlayClip(const std::string& clip);
    // Each sets one switch, applies it and saves the record. Before Load they start from the saved one.
    void UpdateSound(bool isOn);
    void UpdateMusic(bool isOn);
    void UpdateTaptic(bool isOn);

private:
    Info& Switches();
    void SetVolume(const std::string& parameter, bool isOn);
    void Save() const;

    std::optional<Info> _info;
    std::string _musicGroup = "MusicVolume";
    std::string _soundGroup = "SoundVolume";
};

} // namespace Haptic::Scripts
