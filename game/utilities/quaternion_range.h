#pragma once

#include "engine/core/quat.h"

namespace Engine {
class FieldVisitor;
}

namespace Others {

// A designer-set pair of rotations, blended by Range::Lerp. Both start as the identity rotation.
struct QuaternionRange {
    Engine::Quat min;
    Engine::Quat max;

    QuaternionRange() = default;
    QuaternionRange(Engine::Quat min, Engine::Quat max) : min(min), max(max) {}

    // Designer fields: "min", "max".
    void Reflect(Engine::FieldVisitor& visitor);
};

} // namespace Others
