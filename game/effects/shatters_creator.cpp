/*
 * Takes shatters from the pool, releases their pieces and schedules their return. Create records
 * the shatter in _shatters and starts HideAfterDelay, which drops the record and pushes the
 * shatter once the delay has passed. Reset cuts this short: it stops the routines, then has the
 * pool clear the list, or just empties the list when there is no pool.
 */
#include "game/effects/shatters_creator.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/pool/pool_manager.h"

#include <algorithm>

namespace Packages::Explosion {

void ShattersCreator::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("hideDelay", hideDelay).Min(0.0f);
    visitor.Field("shatterBrick", shatterBrick);
    visitor.Field("maxCount", maxCount).Min(0);
}

Shatter* ShattersCreator::Create(Engine::Material* material, const Engine::Vec3& position) {
    Pool::PoolManager* pool = Pool::PoolManager::Instance();
    if (!pool || !shatterBrick) {
        Engine::Log::Error("ShattersCreator '" + GetNode().Name() +
                           "': " + (pool ? "no shatter template" : "no pool") + "; nothing is spawned");
        return nullptr;
    }
    Shatter* shatter = pool->PopOrCreate(shatterBrick.Get(), position, Engine::Quat::Identity(), &GetNode());
    if (!shatter) {
        return nullptr;
    }
    if (material) {
        shatter->SetMaterial(material);
    }
    shatter->Activate();
    _shatters.emplace_back(shatter);
    StartRoutine(HideAfterDelay(shatter));
    return shatter;
}

Shatter* ShattersCreator::Create(const Engine::Node* at) {
    if (!at) {
        Engine::Log::Error("ShattersCreator '" + GetNode().Name() + "': no node to spawn at");
        return nullptr;
    }
    return Create(nullptr, at->Position());
}

void ShattersCreator::Reset() {
    // Routines stop first, so that none of them later pushes a shatter the pool has already taken
    // back and perhaps handed out again.
    StopAllRoutines();
    if (Pool::PoolManager* pool = Pool::PoolManager::Instance()) {
        pool->ClearList(&_shatters);
    } else {
        _shatters.clear();
    }
}

// The handle is taken by value and so lives as long as the routine; if the shatter is destroyed
// during the wait, Get returns null and the push is skipped.
Engine::Routine ShattersCreator::HideAfterDelay(Engine::Ref<Shatter> shatter) {
    co_await Engine::WaitForSecondsRealtime(hideDelay);
    // The list can change during the wait, so the entry is searched for only now, and a missing
    // one is tolerated.
    if (auto found = std::find(_shatters.begin(), _shatters.end(), shatter); found != _shatters.end()) {
        _shatters.erase(found);
    }
    if (Shatter* present = shatter.Get()) {
        present->Push();
    }
}

} // namespace Packages::Explosion
