/*
 * Declares a component that pairs a reference to a force model asset with the call that applies
 * the model to a shatter around a given centre.
 */
#pragma once

#include "engine/content/asset.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"
#include "game/effects/manual_explosion.h"

namespace Packages::Explosion {

class Shatter;

// Applies its force model to a shatter.
class ShatterExplosion : public Engine::Component {
public:
    Engine::AssetRef<ManualExplosion> manualExplosion;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void Explode(Shatter* shatter, const Engine::Vec3& centre);
};

} // namespace Packages::Explosion
