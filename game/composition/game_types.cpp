#include "game/composition/game_types.h"

#include "engine/content/type_registry.h"
#include "game/character/health.h"
#include "game/level/level_types.h"
#include "game/obstacles/obstacle_types.h"
#include "game/pool/pool_types.h"
#include "game/states/game_states_manager.h"
#include "game/ui/marker_types.h"
#include "game/utilities/coroutine_runner.h"
#include "game/utilities/finders/finder_types.h"

namespace Game {

void RegisterGameTypes(Engine::TypeRegistry& registry) {
    // The game states are abstract until the flow's concrete states land; the manager finds them on
    // its node.
    registry.Register<States::GameStatesManager>("GameStatesManager");
    registry.Register<Utilities::CoroutineRunner>("CoroutineRunner");
    Level::RegisterLevelTypes(registry);
    Pool::RegisterPoolTypes(registry);
    registry.Register<Gameplay::Character::Health>("Health");
    Utilities::Finders::RegisterFinderTypes(registry);
    Gameplay::Obstacles::RegisterObstacleTypes(registry);
    Ui::RegisterMarkerTypes(registry);
}

} // namespace Game
