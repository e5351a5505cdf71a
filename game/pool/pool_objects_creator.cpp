/*
 * Looks up the current pool, logging when there is none, and gives objects back by way of this
 * creator's freeContainer.
 */
#include "game/pool/pool_objects_creator.h"

#include "engine/content/field_visitor.h"

#include <string>

namespace ObjectCreators {

void PoolObjectsCreator::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("freeContainer", freeContainer);
}

Pool::PoolManager* PoolObjectsCreator::RequirePool() const {
    Pool::PoolManager* pool = Pool::PoolManager::Instance();
    if (!pool) {
        Engine::Log::Error("PoolObjectsCreator '" + GetNode().Name() + "': no pool in the scene");
    }
    return pool;
}

void PoolObjectsCreator::PushThroughFreeContainer(Pool::PoolObject& object) {
    // A stopover: when the pool takes the object, it re-parents it under its own FreeContainer().
    object.GetNode().SetParent(freeContainer.Get());
    object.Push();
}

} // namespace ObjectCreators
