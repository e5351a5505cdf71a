#pragma once

#include "engine/content/asset.h"
#include "engine/core/vector3.h"
#include "engine/routine/routine.h"
#include "game/effects/shatter_blast.h"
#include "game/utilities/float_range.h"

namespace Packages::Explosion {

class Shatter;

// A force model for shatters: every piece is set free at rest with a random tumble, falls for one frame,
// then gets the blast.
class ManualExplosion : public Engine::Asset {
public:
    Others::FloatRange force{5.0f, 8.0f};
    Others::FloatRange torque{1.0f, 3.0f};
    // Degrees: each axis of a piece's starting rotation is drawn in [0, maxInitialRotation].
    float maxInitialRotation = 45.0f;
    float radius = 4.0f;
    float upwardsModifier = 0.5f;
    float directionModifier = 0.0f;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // Prepares the pieces now and blasts them one frame later, on the shared routine runner (none: the
    // pieces are prepared and the blast is dropped, logged). The settings in force now are the ones used.
    void Explode(Shatter* shatter, const Engine::Vec3& centre) const;

    ShatterBlast Blast() const { return {force, torque, radius, upwardsModifier, directionModifier}; }
};

} // namespace Packages::Explosion
