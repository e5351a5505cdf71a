#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/level/location_environment_settings.h"

namespace Engine {
class Light;
class PostProcessVolume;
} // namespace Engine

namespace Level {

// Puts a location's look on the scene: the post-processing profile on the volume, the sky and the fog
// colour in the scene's render settings, and the colour and intensity of the main light. Absent designer
// references are passed over with an error, the rest of the look is still applied.
class LocationEnvironmentLoader : public Engine::Component {
public:
    Engine::Ref<Engine::PostProcessVolume> postProcessing;
    // The scene's main light.
    Engine::Ref<Engine::Light> light;

    void Load(const LocationEnvironmentSettings& settings);

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Level
