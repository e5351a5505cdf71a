/*
 * Hands the level types that content uses to the registry, in one function that keeps no state of
 * its own.
 */
#include "game/level/level_types.h"

#include "engine/content/type_registry.h"
#include "game/level/finish.h"
#include "game/level/finish_trigger.h"
#include "game/level/fog_controller.h"
#include "game/level/gameplay_controller.h"
#include "game/level/level_description.h"
#include "game/level/level_info.h"
#include "game/level/levels_manager.h"
#include "game/level/levels_set.h"
#include "game/level/location_environment_loader.h"
#include "game/level/win_lose_checker.h"

namespace Level {

void RegisterLevelTypes(Engine::TypeRegistry& registry) {
    // Each type is passed purely as a template argument, with no name or object, so a new type
    // needs its header included above and its own line here.
    registry.Register<LevelsManager>();
    registry.Register<LevelInfo>();
    registry.Register<LevelsSet>();
    registry.Register<LevelDescription>();
    registry.Register<LocationEnvironmentLoader>();
    registry.Register<FogController>();
    registry.Register<FinishTrigger>();
    registry.Register<Finish>();
    registry.Register<WinLoseChecker>();
    registry.Register<Gameplay::GameplayController>();
}

} // namespace Level
