/*
 * Registers the tree, its event channel, the tree handlers, the raft and its throwing parts with
 * the type registry handed in. The first five go in under a name written out here, so renaming one
 * of those classes leaves its registered name as it was; the last four are registered with no name
 * argument.
 */
#include "game/obstacles/obstacle_types.h"

#include "engine/content/type_registry.h"
#include "game/character/health.h"
#include "game/obstacles/fillable.h"
#include "game/obstacles/hide_obstacle_animation.h"
#include "game/obstacles/left_ground_sequence.h"
#include "game/obstacles/obstacle.h"
#include "game/obstacles/obstacle_event_channel.h"
#include "game/obstacles/obstacles_manager.h"
#include "game/obstacles/raft.h"
#include "game/obstacles/throw_object_with_scale.h"
#include "game/obstacles/transparency_maker.h"

namespace Gameplay::Obstacles {

void RegisterObstacleTypes(Engine::TypeRegistry& registry) {
    registry.Register<Obstacle>("Obstacle");
    registry.Register<ObstacleEventChannel>("ObstacleEventChannel");
    registry.Register<ObstaclesManager>("ObstaclesManager");
    registry.Register<HideObstacleAnimation>("HideObstacleAnimation");
    registry.Register<TransparencyMaker>("TransparencyMaker");
    registry.Register<Raft>();
    registry.Register<Fillable>();
    registry.Register<ThrowObjectWithScale>();
    registry.Register<LeftGroundSequence>();
}

} // namespace Gameplay::Obstacles
