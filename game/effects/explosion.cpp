/*
 * Holds blast settings and applies them to one body at a time. Use is const, so one asset can
 * serve many bodies and controllers unchanged.
 */
#include "game/effects/explosion.h"

#include "engine/content/field_visitor.h"
#include "engine/physics/rigidbody.h"

namespace Packages::Explosion {

void Explosion::Reflect(Engine::FieldVisitor& visitor) {
    Asset::Reflect(visitor);
    visitor.Field("force", force);
    visitor.Field("radius", radius);
    visitor.Field("upwardsModifier", upwardsModifier);
}

void Explosion::Use(Engine::Rigidbody& item, const Engine::Vec3& epicentre) const {
    // Must come before the force: a kinematic body does not respond to forces. The body stays
    // dynamic afterwards.
    item.SetIsKinematic(false);
    item.AddExplosionForce(force, epicentre, radius, upwardsModifier, Engine::ForceMode::Impulse);
}

} // namespace Packages::Explosion
