#pragma once

#include "engine/core/vector3.h"
#include "game/utilities/float_range.h"

namespace Engine {
class Rigidbody;
}

namespace Packages::Explosion {

// The push the force models give one piece of a shatter: outward from the centre, lifted, bent towards
// the shatter's own offset from the centre, with a strength drawn from `force` that falls linearly from
// the full draw at the centre to nothing at `radius`, and a spin drawn from `torque`.
struct ShatterBlast {
    Others::FloatRange force;
    Others::FloatRange torque;
    float radius = 0.0f;
    float upwardsModifier = 0.0f;
    float directionModifier = 0.0f;

    // 1 at the centre down to 0 at radius and beyond; 0 everywhere for a radius of 0 or less, which has
    // no inside.
    float Falloff(float distance) const;
    // The impulse (force drawn, then torque drawn when withTorque) for the piece at piecePosition of a
    // shatter whose node is at shatterPosition.
    void Apply(Engine::Rigidbody& piece, const Engine::Vec3& centre, const Engine::Vec3& shatterPosition,
               bool withTorque) const;
};

} // namespace Packages::Explosion
