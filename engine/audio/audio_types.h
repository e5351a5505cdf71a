#pragma once

namespace Engine {

class TypeRegistry;

// The audio module's content types: "AudioMixer" (asset) and "AudioSource" (component).
void RegisterAudioTypes(TypeRegistry& registry);

} // namespace Engine
