#pragma once

#include "engine/core/quat.h"
#include "engine/core/vector3.h"

namespace Structures {

// A placement: a position and a rotation.
struct TransformValues {
    Engine::Vec3 Position;
    Engine::Quat Rotation;

    TransformValues(Engine::Vec3 position, Engine::Quat rotation) : Position(position), Rotation(rotation) {}
    // Rotation from Euler angles in degrees, by the engine's Euler conversion.
    TransformValues(Engine::Vec3 position, Engine::Vec3 eulerDegrees)
        : Position(position), Rotation(Engine::Quat::Euler(eulerDegrees)) {}
};

} // namespace Structures
