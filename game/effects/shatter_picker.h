#pragma once

#include "engine/core/ref.h"
#include "game/effects/explosion_picker.h"
#include "game/effects/shatter.h"

namespace Packages::Explosion {

// Picks the pieces of one shatter, wherever the explosion is.
class ShatterPicker : public ExplosionPicker {
public:
    Engine::Ref<Shatter> shatter;

    void Reflect(Engine::FieldVisitor& visitor) override;
    std::vector<Engine::Rigidbody*> GetItems(const Engine::Vec3& position) override;
};

} // namespace Packages::Explosion
