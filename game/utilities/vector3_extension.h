#pragma once

#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace Extensions {

class Vector3Extension {
public:
    Vector3Extension() = delete;

    // Each component replaced by its absolute value, in place.
    static void Abs(Engine::Vec3& vector);
    // The ground-plane cell: (floor x, floor z); y is ignored. Floors saturate at the int range.
    static Engine::Vec2Int FloorToInt2(Engine::Vec3 vector);
    static Engine::Vec3Int FloorToInt3(Engine::Vec3 vector);
};

} // namespace Extensions
