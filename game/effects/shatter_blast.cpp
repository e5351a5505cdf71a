/*
 * Computes the push on one piece: a unit direction blended from several terms, scaled by a random
 * strength and by the distance falloff. The torque is not scaled by the falloff, so a piece beyond
 * radius gets a zero impulse yet can still be spun.
 */
#include "game/effects/shatter_blast.h"

#include "engine/core/mathf.h"
#include "engine/physics/rigidbody.h"

namespace Packages::Explosion {

float ShatterBlast::Falloff(float distance) const {
    // Written as a negated test so that a NaN radius ends up here too.
    if (!(radius > 0.0f)) {
        return 0.0f;
    }
    // With radius 4, distance 1 gives (1 - 4) / -4 = 0.75; distance 6 gives -0.5, which is clamped
    // to 0.
    return Engine::Mathf::Clamp01((distance - radius) / (0.0f - radius));
}

void ShatterBlast::Apply(Engine::Rigidbody& piece, const Engine::Vec3& centre,
                         const Engine::Vec3& shatterPosition, bool withTorque) const {
    const Engine::Vec3 offset = piece.Position() - centre;
    const float falloff = Falloff(offset.Magnitude());
    Engine::Vec3 direction = offset.Normalized() + Engine::Vec3{0.0f, upwardsModifier, 0.0f};
    direction += (shatterPosition - centre).Normalized() * directionModifier;
    direction = direction.Normalized();

    const float strength = force.Random();
    piece.AddForce(direction * (strength * falloff), Engine::ForceMode::Impulse);
    if (withTorque) {
        piece.AddTorque(direction * torque.Random(), Engine::ForceMode::Force);
    }
}

} // namespace Packages::Explosion
