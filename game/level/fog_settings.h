#pragma once

#include "game/utilities/float_range.h"

namespace Level {

// A location's fog distances: `min` applies with the camera nearest the player, `max` farthest from it.
struct FogSettings {
    Others::FloatRange startDistances;
    Others::FloatRange endDistances;

    template <typename Visitor> void Reflect(Visitor& visitor) {
        visitor.Field("startDistances", startDistances);
        visitor.Field("endDistances", endDistances);
    }
};

} // namespace Level
