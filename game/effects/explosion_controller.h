#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "game/effects/explosion.h"
#include "game/effects/explosion_picker.h"

namespace Packages::Explosion {

// Pushes the bodies its picker finds with its explosion, and shows its effect until Reset.
class ExplosionController : public Engine::Component {
public:
    // Explode from the mean position of the picked bodies instead of the given position.
    bool fromVolumeCenter = false;
    Engine::Ref<Engine::ParticleSystem> effect;
    Engine::AssetRef<Explosion> explosion;
    Engine::Ref<ExplosionPicker> picker;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // No picker or no explosion pushes nothing (logged); the effect shows either way.
    void Explode(const Engine::Vec3& position);
    // Hides the effect.
    void Reset();
};

} // namespace Packages::Explosion
