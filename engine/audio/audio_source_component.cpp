/*
 * Plays clips for a node through a platform audio source that is made on first use and kept for
 * later plays.
 */
#include "engine/audio/audio_source_component.h"

#include "engine/content/field_visitor.h"
#include "engine/platform/platform_services.h"
#include "engine/scene/node.h"

namespace Engine {

void AudioSourceComponent::Reflect(FieldVisitor& visitor) {
    visitor.Field("volume", volume).Range(0.0f, 1.0f);
    visitor.Field("mute", mute);
}

AudioSource& AudioSourceComponent::Output() {
    if (!_output) {
        _output = PlatformServices::MakeAudioSource(GetNode().Name());
    }
    return *_output;
}

void AudioSourceComponent::PlayOneShot(std::string_view clipName, float volumeScale) {
    // Checked before Output(), so a play while muted or disabled makes no platform source.
    if (mute || !IsActiveAndEnabled()) {
        return;
    }
    Output().PlayOneShot(clipName, volumeScale * volume);
}

} // namespace Engine
