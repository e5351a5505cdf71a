#pragma once

#include "engine/core/vector3.h"

namespace Engine {
class FieldVisitor;
}

namespace Others {

// A designer-set pair of 3D bounds, per component.
struct Vector3Range {
    Engine::Vec3 min;
    Engine::Vec3 max;

    Vector3Range() = default;
    Vector3Range(Engine::Vec3 min, Engine::Vec3 max) : min(min), max(max) {}

    // Three float draws from the shared random source in the order x, y, z, each in [min, max] of its
    // component.
    Engine::Vec3 Random() const;

    // Designer fields: "min", "max".
    void Reflect(Engine::FieldVisitor& visitor);
};

} // namespace Others
