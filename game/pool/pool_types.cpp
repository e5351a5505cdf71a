/*
 * Registers the pool, its poolable object types and both creator components with the type
 * registry.
 */
#include "game/pool/pool_types.h"

#include "engine/content/type_registry.h"
#include "game/pool/pool_animation.h"
#include "game/pool/pool_effect.h"
#include "game/pool/pool_manager.h"
#include "game/pool/pool_object.h"
#include "game/pool/pool_object_creator.h"
#include "game/pool/pool_objects_creator.h"

namespace Pool {

void RegisterPoolTypes(Engine::TypeRegistry& registry) {
    registry.Register<PoolManager>();
    registry.Register<PoolObject>();
    registry.Register<PoolEffect>();
    registry.Register<PoolAnimation>();
    registry.Register<PoolObjectCreator>();
    // Lives in another namespace but belongs to the same set; PoolObjectsManager has no entry,
    // being no component.
    registry.Register<ObjectCreators::PoolObjectsCreator>();
}

} // namespace Pool
