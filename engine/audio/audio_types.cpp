/*
 * Fills the caller's type registry with the audio types, each under the string key that content
 * uses.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_mixer_asset.h"
#include "engine/audio/audio_source_component.h"
#include "engine/content/type_registry.h"

namespace Engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Register<AudioMixerAsset>("AudioMixer");
    registry.Register<AudioSourceComponent>("AudioSource");
}

} // namespace Engine
