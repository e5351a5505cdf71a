/*
 * Fills the process-wide type registry, engine types before game types, and returns a reference to
 * that same shared object.
 */
#include "apps/lumberlane/content_types.h"

#include "engine/app/engine_types.h"
#include "engine/content/type_registry.h"
#include "game/composition/game_types.h"

namespace Lumberlane {

Engine::TypeRegistry& RegisteredContentTypes() {
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Shared();
    Engine::RegisterEngineTypes(registry);
    Game::RegisterGameTypes(registry);
    return registry;
}

} // namespace Lumberlane
