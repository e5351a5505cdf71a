#pragma once

#include "engine/content/layer_mask_field.h"
#include "game/effects/explosion_picker.h"

#include <cstdint>

namespace Packages::Explosion {

// Picks the bodies of the colliders within a sphere: for each collider found (in the query's order) the
// body on the collider's own node. Colliders without one are skipped; a body found through two colliders
// comes twice.
class AreaPicker : public ExplosionPicker {
public:
    float detectRadius = 3.0f;
    uint32_t detectMask = 0xFFFFFFFFu;

    void Reflect(Engine::FieldVisitor& visitor) override;
    std::vector<Engine::Rigidbody*> GetItems(const Engine::Vec3& position) override;

private:
    Engine::LayerMaskField _detectMaskField;
};

} // namespace Packages::Explosion
