#pragma once

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "game/pool/pool_manager.h"

#include <algorithm>
#include <concepts>
#include <string_view>
#include <vector>

namespace ObjectCreators {

// The creator operations over the pool: objects are taken with PopOrCreate and given back with Push,
// passing through this creator's own freeContainer on the way.
class PoolObjectsCreator : public Engine::Component {
public:
    // Designer-set: where deleted objects are put before the pool takes them.
    Engine::Ref<Engine::Node> freeContainer;

    void Reflect(Engine::FieldVisitor& visitor) override;

    Engine::Node* FreeContainer() const { return freeContainer.Get(); }

    template <std::derived_from<Pool::PoolObject> T>
    T* Create(const T* templateObject, Engine::Node* container) {
        Pool::PoolManager* pool = RequirePool();
        return pool ? pool->PopOrCreate(templateObject, container) : nullptr;
    }
    template <std::derived_from<Pool::PoolObject> T>
    T* Create(const T* templateObject, const Engine::Vec3& position, const Engine::Quat& rotation,
              Engine::Node* container) {
        Pool::PoolManager* pool = RequirePool();
        return pool ? pool->PopOrCreate(templateObject, position, rotation, container) : nullptr;
    }

    // A present item goes back to the pool.
    template <std::derived_from<Pool::PoolObject> T> void Delete(const Engine::Ref<T>& item) {
        if (T* present = item.Get()) {
            present->Push();
        }
    }
    // Removes the item from `from` when a list is given; a present item then goes, through
    // freeContainer, back to the pool.
    template <std::derived_from<Pool::PoolObject> T>
    void Delete(const std::type_identity_t<Engine::Ref<T>>& item, std::vector<Engine::Ref<T>>* from) {
        if (from) {
            if (auto found = std::find(from->begin(), from->end(), item); found != from->end()) {
                from->erase(found);
            }
        }
        if (T* present = item.Get()) {
            PushThroughFreeContainer(*present);
        }
    }
    // Every present element, from the first on, goes through freeContainer back to the pool; then the
    // list is emptied. No list: nothing happens.
    template <std::derived_from<Pool::PoolObject> T> void DeleteAll(std::vector<Engine::Ref<T>>* objects) {
        if (!objects) {
            return;
        }
        for (size_t i = 0; i < objects->size(); ++i) {
            if (T* present = (*objects)[i].Get()) {
                PushThroughFreeContainer(*present);
            }
        }
        objects->clear();
    }

private:
    Pool::PoolManager* RequirePool() const;
    void PushThroughFreeContainer(Pool::PoolObject& object);
};

} // namespace ObjectCreators
