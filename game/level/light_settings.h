#pragma once

#include "engine/core/color.h"

namespace Level {

// The scene's main light in one location.
struct LightSettings {
    float intensity = 1.0f;
    Engine::ColorRGBA8 color;
};

} // namespace Level
