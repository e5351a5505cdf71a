#pragma once

#include "engine/platform/audio_source.h"
#include "engine/scene/component.h"

#include <memory>
#include <string_view>

namespace Engine {

// A sound emitter on a node (content type "AudioSource"). Its output comes from
// PlatformServices::MakeAudioSource, named after the node, when it is first used. Designer fields:
// "volume" (0..1, scales every clip) and "mute" (plays nothing). Clips are named by their asset name.
class AudioSourceComponent : public Component {
public:
    float volume = 1.0f;
    bool mute = false;

    // Plays the clip once at volumeScale times the source's volume; nothing while muted or disabled.
    void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f);
    AudioSource& Output();

    void Reflect(FieldVisitor& visitor) override;

private:
    std::unique_ptr<AudioSource> _output;
};

} // namespace Engine
