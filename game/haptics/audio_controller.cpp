/*
 * Keeps the player's three switches in memory, pushes sound and music to the mixer and writes the
 * whole record back after each change. The update methods go through Switches, which reads the
 * saved record on first use, so _info is filled before Save dereferences it. The vibration switch
 * has no mixer volume and is only stored.
 */
#include "game/haptics/audio_controller.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/level/data_saver.h"

namespace Haptic::Scripts {

namespace {
// The controller initialised last; a newer one simply replaces the older.
AudioController* g_instance = nullptr;
}

void AudioController::Info::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("SoundOn", SoundOn);
    visitor.Field("MusicOn", MusicOn);
    visitor.Field("TapticOn", TapticOn);
}

void AudioController::Settings::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("successClick", successClick);
    visitor.Field("wrongClick", wrongClick);
}

AudioController* AudioController::Instance() {
    return g_instance;
}

void AudioController::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("clickSource", clickSource);
    visitor.Field("mixer", mixer);
    visitor.Field("settings", settings);
}

void AudioController::OnDestroy() {
    // A later controller may have taken over by now, and destroying the older one must not clear
    // its entry.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

void AudioController::Initialize() {
    g_instance = this;
    Load();
}

void AudioController::Load() {
    // Info{} is the fallback record. Both updates below save, so a first run with nothing stored
    // writes all three switches as on.
    _info = Services::DataSaver::Get(Info{});
    UpdateSound(_info->SoundOn);
    UpdateMusic(_info->MusicOn);
}

void AudioController::PlayClip(const std::string& clip) {
    // Going through Switches means a clip requested before Load still obeys the saved setting.
    if (!Switches().SoundOn) {
        return;
    }
    if (Engine::AudioSourceComponent* source = clickSource.Get()) {
        source->PlayOneShot(clip, 1.0f);
    } else {
        Engine::Log::Warning("AudioController on '" + GetNode().Name() + "' has no click source; '" + clip +
                             "' is not played");
    }
}

void AudioController::UpdateSound(bool isOn) {
    // Switches returns a reference into _info, so this assignment is what Save writes. A missing
    // mixer only warns in between, and the choice is still stored.
    Switches().SoundOn = isOn;
    SetVolume(_soundGroup, isOn);
    Save();
}

void AudioController::UpdateMusic(bool isOn) {
    Switches().MusicOn = isOn;
    SetVolume(_musicGroup, isOn);
    Save();
}

void AudioController::UpdateTaptic(bool isOn) {
    Switches().TapticOn = isOn;
    Save();
}

AudioController::Info& AudioController::Switches() {
    // A switch changed before Load must not overwrite the other saved switches with defaults.
    if (!_info) {
        _info = Services::DataSaver::Get(Info{});
    }
    return *_info;
}

void AudioController::SetVolume(const std::string& parameter, bool isOn) {
    if (Engine::AudioMixerAsset* output = mixer.Get()) {
        output->SetFloat(parameter, isOn ? OnVolume : OffVolume);
    } else {
        Engine::Log::Warning("AudioController on '" + GetNode().Name() + "' has no mixer; " + parameter +
                             " is not applied");
    }
}

void AudioController::Save() const {
    // Needs _info to hold a value; the callers have gone through Switches first.
    Services::DataSaver::Save(*_info);
}

} // namespace Haptic::Scripts
