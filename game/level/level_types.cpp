#include "game/level/level_types.h"

#include "engine/content/type_registry.h"
#include "game/level/fog_controller.h"
#include "game/level/level_info.h"
#include "game/level/levels_manager.h"
#include "game/level/levels_set.h"
#include "game/level/location_environment_loader.h"

namespace Level {

void RegisterLevelTypes(Engine::TypeRegistry& registry) {
    registry.Register<LevelsManager>("LevelsManager");
    registry.Register<LevelInfo>("LevelInfo");
    registry.Register<LevelsSet>("LevelsSet");
    registry.Register<LocationEnvironmentLoader>("LocationEnvironmentLoader");
    registry.Register<FogController>("FogController");
}

} // namespace Level
