/*
 * Plays pooled effects on demand. OnStart can have the pool make copies ready under holder, and
 * each Execute ends in SpawnPooledEffect, whose result is dropped, so callers get no handle to the
 * copy.
 */
#include "game/effects/effect_feedback.h"

#include "engine/content/field_visitor.h"
#include "game/effects/pooled_effect_spawn.h"
#include "game/pool/pool_effect.h"
#include "game/pool/pool_manager.h"

namespace Gameplay::Feedbacks {

void EffectFeedback::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("effect", effect);
    visitor.Field("originalRotation", originalRotation);
    visitor.Field("holder", holder);
    visitor.Field("prewarm", prewarm).Min(0);
}

void EffectFeedback::OnStart() {
    if (prewarm > 0) {
        if (Pool::PoolManager* pool = Pool::PoolManager::Instance()) {
            pool->Prewarm(effect.Get(), prewarm, holder.Get());
        }
    }
}

void EffectFeedback::Execute(Engine::Node* container) {
    // The false is fixed: originalRotation has no say in this overload, even when set.
    SpawnPooledEffect(effect.Get(), Engine::Vec3::Zero(), false, container);
}

void EffectFeedback::Execute(const Engine::Vec3& position) {
    // Only the parent is filled in here; originalRotation is applied by the overload this calls.
    Execute(holder.Get(), position);
}

void EffectFeedback::Execute(Engine::Node* container, const Engine::Vec3& position) {
    SpawnPooledEffect(effect.Get(), position, originalRotation, container);
}

} // namespace Gameplay::Feedbacks
