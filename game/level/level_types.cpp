#include "game/level/level_types.h"

#include "engine/content/type_registry.h"
#include "game/level/level_info.h"
#include "game/level/levels_manager.h"
#include "game/level/levels_set.h"

namespace Level {

void RegisterLevelTypes(Engine::TypeRegistry& registry) {
    registry.Register<LevelsManager>();
    registry.Register<LevelInfo>();
    registry.Register<LevelsSet>();
}

} // namespace Level
