/*
 * Passes its template to SpawnPooledEffect, which also deals with a missing pool or template.
 * Rotation is chosen by the caller on each call, not stored as a setting.
 */
#include "game/effects/effect_spawner.h"

#include "engine/content/field_visitor.h"
#include "game/effects/pooled_effect_spawn.h"
#include "game/pool/pool_effect.h"

namespace Spawners {

void EffectSpawner::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("effect", effect);
    visitor.Field("container", container);
}

void EffectSpawner::Spawn(const Engine::Vec3& position, bool useOriginalRotation) {
    Gameplay::Feedbacks::SpawnPooledEffect(effect.Get(), position, useOriginalRotation, container.Get());
}

void EffectSpawner::Spawn(Engine::Node* parent) {
    // The configured container is not used here: the copy goes under the given parent even when
    // that is null.
    Gameplay::Feedbacks::SpawnPooledEffect(effect.Get(), Engine::Vec3::Zero(), false, parent);
}

} // namespace Spawners
