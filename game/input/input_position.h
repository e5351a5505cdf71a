#pragma once

#include "engine/core/vector3.h"

namespace Controllers {

// Pointer positions of a touch in screen pixels from the bottom-left corner (z is 0): at the down, at
// the previous sample and at this one.
struct InputPosition {
    Engine::Vec3 Down;
    Engine::Vec3 Previous;
    Engine::Vec3 Current;
};

} // namespace Controllers
