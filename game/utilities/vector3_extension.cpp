/*
 * Takes absolute values in place and floors vectors to integer cells. Flooring goes towards
 * negative infinity, so -0.5 falls in cell -1, not 0, and the two-component cell takes z as its
 * second component.
 */
#include "game/utilities/vector3_extension.h"

#include "engine/core/mathf.h"

#include <cmath>

namespace Extensions {

void Vector3Extension::Abs(Engine::Vec3& vector) {
    vector = {std::fabs(vector.x), std::fabs(vector.y), std::fabs(vector.z)};
}

Engine::Vec2Int Vector3Extension::FloorToInt2(Engine::Vec3 vector) {
    return {Engine::Mathf::FloorToInt(vector.x), Engine::Mathf::FloorToInt(vector.z)};
}

Engine::Vec3Int Vector3Extension::FloorToInt3(Engine::Vec3 vector) {
    return {Engine::Mathf::FloorToInt(vector.x), Engine::Mathf::FloorToInt(vector.y),
            Engine::Mathf::FloorToInt(vector.z)};
}

} // namespace Extensions
