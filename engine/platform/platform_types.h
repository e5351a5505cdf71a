#pragma once

namespace Engine {

class TypeRegistry;

// The platform module's content types: "AudioMixer" (asset) and "AudioSource" (component).
void RegisterPlatformTypes(TypeRegistry& registry);

} // namespace Engine
