#pragma once

#include "engine/core/vector3.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// The world the engine supports. Bullet and Recast work in single floats and lose their footing well
// before a float runs out (a box of 1e13 or a node at 1e38 corrupts Bullet's broadphase tree), so content
// is held to a range where both still work to the millimetre: the validator refuses a value outside it,
// and the physics and navigation entry points clamp (and log) whatever still reaches them from the
// product of nested placements.
namespace WorldLimits {

// Largest distance from the origin along any axis, in metres: for node positions, local and world.
inline constexpr float MaxCoordinate = 10000.0f;
// Largest collider size along any axis (an edge of a box, a capsule's height, a sphere's diameter).
inline constexpr float MaxExtent = 10000.0f;
// Largest magnitude of a node's scale on any axis.
inline constexpr float MaxScale = 1000.0f;

inline bool CoordinateInRange(float value) {
    return std::isfinite(value) && std::abs(value) <= MaxCoordinate;
}
inline bool InRange(const Vec3& position) {
    return CoordinateInRange(position.x) && CoordinateInRange(position.y) && CoordinateInRange(position.z);
}
inline bool ScaleInRange(const Vec3& scale) {
    const auto ok = [](float s) { return std::isfinite(s) && std::abs(s) <= MaxScale; };
    return ok(scale.x) && ok(scale.y) && ok(scale.z);
}
// The nearest value in range (0 for a value that is not a number).
inline float ClampCoordinate(float value, float limit = MaxCoordinate) {
    return std::isnan(value) ? 0.0f : std::clamp(value, -limit, limit);
}
inline Vec3 Clamp(const Vec3& value, float limit = MaxCoordinate) {
    return {ClampCoordinate(value.x, limit), ClampCoordinate(value.y, limit),
            ClampCoordinate(value.z, limit)};
}

} // namespace WorldLimits

} // namespace Engine
