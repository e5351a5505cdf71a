#pragma once

#include "engine/core/vector3.h"

#include <cstdint>
#include <optional>

namespace Engine::NavigationDetail {

// The world-space region an obstacle cuts out of the mesh. Cylinders stand upright; boxes turn about the
// vertical axis only.
struct CarveShape {
    enum class Kind : uint8_t { Cylinder, Box };
    Kind kind = Kind::Cylinder;
    Vec3 center;          // centre of the cylinder's axis or of the box
    float radius = 0;     // cylinder
    float halfHeight = 0; // cylinder
    Vec3 halfExtents;     // box
    float yawRadians = 0; // box: positive turns +z towards +x

    friend bool operator==(const CarveShape&, const CarveShape&) = default;
};

// How far apart two shapes are, for deciding whether a moved obstacle must carve again: the largest
// change of any extent or of the centre, with a kind change counting as infinite.
float CarveShapeChange(const CarveShape& a, const CarveShape& b);

// One obstacle's wanted state: carved with `shape`, or not carved at all.
struct ObstacleState {
    uint64_t id = 0;
    std::optional<CarveShape> shape;
};

} // namespace Engine::NavigationDetail
