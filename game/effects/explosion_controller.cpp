/*
 * Asks the picker for bodies, settles on one epicentre, applies the explosion to each body and
 * then switches the effect's node on. The list is used only within the call, which is as long as
 * the picker's pointers are valid.
 */
#include "game/effects/explosion_controller.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"

#include <vector>

namespace Packages::Explosion {

void ExplosionController::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("fromVolumeCenter", fromVolumeCenter);
    visitor.Field("effect", effect);
    visitor.Field("explosion", explosion);
    visitor.Field("picker", picker);
}

void ExplosionController::Explode(const Engine::Vec3& position) {
    ExplosionPicker* picking = picker.Get();
    const Explosion* blast = explosion.Get();
    if (!picking || !blast) {
        // No return here: the steps below cope with either part missing, so the effect is still
        // reached. When both are missing, the message names only the picker.
        Engine::Log::Error("ExplosionController '" + GetNode().Name() +
                           "': " + (picking ? "no explosion" : "no picker") + "; nothing is pushed");
    }
    const std::vector<Engine::Rigidbody*> items =
        picking ? picking->GetItems(position) : std::vector<Engine::Rigidbody*>{};
    Engine::Vec3 epicentre = position;
    if (fromVolumeCenter) {
        Engine::Vec3 sum = Engine::Vec3::Zero();
        for (const Engine::Rigidbody* body : items) {
            sum += body->Position();
        }
        // Bodies at x = 0 and x = 4 give an epicentre at x = 2. The empty check avoids dividing by
        // zero; the zero vector is then never used, since there is no body to push.
        epicentre = items.empty() ? Engine::Vec3::Zero() : sum / static_cast<float>(items.size());
    }
    if (blast) {
        for (Engine::Rigidbody* body : items) {
            blast->Use(*body, epicentre);
        }
    }
    if (Engine::ParticleSystem* shown = effect.Get()) {
        shown->GetNode().SetActive(true);
    }
}

void ExplosionController::Reset() {
    if (Engine::ParticleSystem* shown = effect.Get()) {
        shown->GetNode().SetActive(false);
    }
}

} // namespace Packages::Explosion
