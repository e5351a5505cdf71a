#pragma once

#include "engine/core/vector3.h"

namespace Engine {

// A half-line from origin along direction (unit length when made by the engine: camera rays, casts).
struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();

    constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
