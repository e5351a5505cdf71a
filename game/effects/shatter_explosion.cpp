/*
 * Forwards an explosion request to the force model set in manualExplosion; without one it logs an
 * error with the node's name and leaves the shatter untouched.
 */
#include "game/effects/shatter_explosion.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace Packages::Explosion {

void ShatterExplosion::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("manualExplosion", manualExplosion);
}

void ShatterExplosion::Explode(Shatter* shatter, const Engine::Vec3& centre) {
    if (const ManualExplosion* model = manualExplosion.Get()) {
        // The shatter pointer is handed on as given; it is not tested for null here.
        model->Explode(shatter, centre);
    } else {
        Engine::Log::Error("ShatterExplosion '" + GetNode().Name() + "': no force model");
    }
}

} // namespace Packages::Explosion
