/*
 * Checks the pool and the template, picks a rotation and asks the pool for a copy. The pool is
 * checked first, so when both are missing only the pool is reported.
 */
#include "game/effects/pooled_effect_spawn.h"

#include "engine/core/log.h"
#include "engine/core/quat.h"
#include "engine/scene/node.h"
#include "game/pool/pool_effect.h"
#include "game/pool/pool_manager.h"

namespace Gameplay::Feedbacks {

Pool::PoolEffect* SpawnPooledEffect(const Pool::PoolEffect* templateEffect, const Engine::Vec3& position,
                                    bool useOriginalRotation, Engine::Node* parent) {
    Pool::PoolManager* pool = Pool::PoolManager::Instance();
    if (!pool) {
        Engine::Log::Error("Effect spawn: the scene has no PoolManager");
        return nullptr;
    }
    if (!templateEffect) {
        Engine::Log::Error("Effect spawn: no effect template set");
        return nullptr;
    }
    // Reads the template's world rotation, which is why the null check has to come earlier.
    // Otherwise the copy gets the identity rotation, whatever the template's own is.
    const Engine::Quat rotation =
        useOriginalRotation ? templateEffect->GetNode().Rotation() : Engine::Quat::Identity();
    return pool->PopOrCreate(templateEffect, position, rotation, parent);
}

} // namespace Gameplay::Feedbacks
