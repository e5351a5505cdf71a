#pragma once

#include "engine/core/log.h"
#include "engine/core/quat.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/node.h"
#include "game/pool/pool_manager.h"

#include <concepts>
#include <type_traits>
#include <vector>

namespace Managers {

// A thin front of the pool for code that keeps its own list of objects in use.
class PoolObjectsManager {
public:
    // Parent given to created objects; may be empty (a scene root).
    Engine::Ref<Engine::Node> container;

    // What the pool hands out for the template at that world placement under container.
    template <std::derived_from<Pool::PoolObject> T>
    T* Create(const T* templateObject, const Engine::Vec3& position, const Engine::Quat& rotation) {
        Pool::PoolManager* pool = Pool::PoolManager::Instance();
        if (!pool) {
            Engine::Log::Error("PoolObjectsManager: no pool in the scene");
            return nullptr;
        }
        return pool->PopOrCreate(templateObject, position, rotation, container.Get());
    }
    // The form with a scale makes nothing.
    template <std::derived_from<Pool::PoolObject> T>
    T* Create(const T* /*templateObject*/, const Engine::Vec3& /*position*/, const Engine::Quat& /*rotation*/,
              const Engine::Vec3& /*scale*/) {
        return nullptr;
    }

    // HideObject on the pool: the item leaves items and goes back to the pool.
    template <std::derived_from<Pool::PoolObject> T>
    void Hide(std::vector<Engine::Ref<T>>& items, const std::type_identity_t<Engine::Ref<T>>& item) {
        Pool::PoolManager* pool = Pool::PoolManager::Instance();
        if (!pool) {
            Engine::Log::Error("PoolObjectsManager: no pool in the scene");
            return;
        }
        pool->HideObject<T>(item, &items);
    }

    void Clear() {}
    void Reset() {}
};

} // namespace Managers
