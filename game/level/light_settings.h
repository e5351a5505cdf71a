#pragma once

#include "engine/core/color.h"

namespace Level {

// The scene's main light in one location.
struct LightSettings {
    float intensity = 1.0f;
    Engine::ColorRGBA8 color;

    template <typename Visitor> void Reflect(Visitor& visitor) {
        visitor.Field("intensity", intensity).Min(0.0f);
        visitor.Field("color", color);
    }
};

} // namespace Level
