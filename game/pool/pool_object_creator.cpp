/*
 * Places pooled objects through one path: the shorter Create forms fill in poolObject, holder or
 * the zero position and end in the last overload, which calls the pool.
 */
#include "game/pool/pool_object_creator.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "game/pool/pool_manager.h"

namespace Pool {

void PoolObjectCreator::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("poolObject", poolObject);
    visitor.Field("holder", holder);
}

PoolObject* PoolObjectCreator::Create(Engine::Node* container) {
    return Create(poolObject.Get(), container, Engine::Vec3::Zero());
}

PoolObject* PoolObjectCreator::Create(const Engine::Vec3& position) {
    // An empty holder gives a null parent, which makes the object a scene root.
    return Create(poolObject.Get(), holder.Get(), position);
}

PoolObject* PoolObjectCreator::Create(Engine::Node* container, const Engine::Vec3& position) {
    return Create(poolObject.Get(), container, position);
}

PoolObject* PoolObjectCreator::Create(const PoolObject* item, Engine::Node* container) {
    return Create(item, container, Engine::Vec3::Zero());
}

PoolObject* PoolObjectCreator::Create(const PoolObject* item, const Engine::Vec3& position) {
    return Create(item, holder.Get(), position);
}

PoolObject* PoolObjectCreator::Create(const PoolObject* item, Engine::Node* container,
                                      const Engine::Vec3& position) {
    // Looked up on each call, so a pool that replaces another is picked up.
    PoolManager* pool = PoolManager::Instance();
    if (!pool) {
        Engine::Log::Error("PoolObjectCreator '" + GetNode().Name() + "': no pool in the scene");
        return nullptr;
    }
    // T is PoolObject here, so the kind check accepts whatever object rests under the item's name.
    return pool->PopOrCreate(item, position, Engine::Quat::Identity(), container);
}

} // namespace Pool
