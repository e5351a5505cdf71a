/*
 * Blasts the pieces of a shatter with the settings held on the component. Explode and Explode2
 * both go through Blast and differ only in whether torque is applied. Blast copies the settings
 * into one ShatterBlast, then releases and pushes piece by piece; a null shatter is ignored.
 */
#include "game/effects/shatter_manual_explosion.h"

#include "engine/content/field_visitor.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"
#include "game/effects/shatter.h"

namespace Packages::Explosion {

void ShatterManualExplosion::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("force", force);
    visitor.Field("torque", torque);
    visitor.Field("radius", radius);
    visitor.Field("upwardsModifier", upwardsModifier);
    visitor.Field("directionModifier", directionModifier);
}

void ShatterManualExplosion::Explode(Shatter* shatter, const Engine::Vec3& centre) {
    Blast(shatter, centre, true);
}

void ShatterManualExplosion::Explode2(Shatter* shatter, const Engine::Vec3& centre) {
    Blast(shatter, centre, false);
}

void ShatterManualExplosion::Blast(Shatter* shatter, const Engine::Vec3& centre, bool withTorque) {
    if (!shatter) {
        return;
    }
    // The values are matched to ShatterBlast by member order alone, so reordering its members
    // would silently swap settings, such as force and torque, which share a type.
    const ShatterBlast blast{force, torque, radius, upwardsModifier, directionModifier};
    const Engine::Vec3 shatterPosition = shatter->GetNode().Position();
    for (const Engine::Ref<Engine::Rigidbody>& part : shatter->Parts()) {
        if (Engine::Rigidbody* body = part.Get()) {
            // A kinematic body does not respond to forces, so the release has to come before the
            // push.
            body->SetIsKinematic(false);
            blast.Apply(*body, centre, shatterPosition, withTorque);
        }
    }
}

} // namespace Packages::Explosion
