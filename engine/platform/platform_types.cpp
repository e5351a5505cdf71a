/*
 * Binds the content names "AudioMixer" and "AudioSource" to their C++ classes in the registry the
 * caller passes in.
 */
#include "engine/platform/platform_types.h"

#include "engine/content/type_registry.h"
#include "engine/platform/audio_mixer_asset.h"
#include "engine/platform/audio_source_component.h"

namespace Engine {

void RegisterPlatformTypes(TypeRegistry& registry) {
    registry.Register<AudioMixerAsset>("AudioMixer");
    registry.Register<AudioSourceComponent>("AudioSource");
}

} // namespace Engine
