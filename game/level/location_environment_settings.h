#pragma once

#include "engine/core/color.h"
#include "game/level/light_settings.h"

#include <string>

namespace Level {

// The look of one location's world. The post-processing profile and the sky material are named until the
// render model has assets for them.
struct LocationEnvironmentSettings {
    std::string postProcessingProfile;
    std::string skybox;
    Engine::ColorRGBA8 fogColor;
    LightSettings light;

    template <typename Visitor> void Reflect(Visitor& visitor) {
        visitor.Field("postProcessingProfile", postProcessingProfile);
        visitor.Field("skybox", skybox);
        visitor.Field("fogColor", fogColor);
        visitor.Field("light", light);
    }
};

} // namespace Level
