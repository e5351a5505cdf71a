/*
 * Turns a sphere query into a list of bodies, built afresh on each call and empty when nothing
 * suitable is in range.
 */
#include "game/effects/area_picker.h"

#include "engine/content/field_visitor.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"

namespace Packages::Explosion {

void AreaPicker::Reflect(Engine::FieldVisitor& visitor) {
    ExplosionPicker::Reflect(visitor);
    visitor.Field("detectRadius", detectRadius).Min(0.0f);
    _detectMaskField.Visit(visitor, "detectMask", detectMask);
}

std::vector<Engine::Rigidbody*> AreaPicker::GetItems(const Engine::Vec3& position) {
    std::vector<Engine::Rigidbody*> items;
    for (Engine::Collider* collider : Engine::Physics::OverlapSphere(position, detectRadius, {detectMask})) {
        // Duplicates are kept: a node with two colliders in the sphere lists its body twice, so an
        // ExplosionController using this list pushes it twice and counts it twice in the mean
        // position.
        if (Engine::Rigidbody* body = collider->GetNode().GetComponent<Engine::Rigidbody>()) {
            items.push_back(body);
        }
    }
    return items;
}

} // namespace Packages::Explosion
