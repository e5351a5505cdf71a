#include "game/obstacles/obstacles_manager.h"

#include "engine/content/field_visitor.h"
#include "game/obstacles/obstacle.h"
#include "game/obstacles/obstacle_event_channel.h"

namespace Gameplay::Obstacles {

void ObstaclesManager::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("obstacleEventChannel", obstacleEventChannel);
}

// Added on enable rather than once at creation, so a manager switched off and on again still listens.
void ObstaclesManager::OnEnable() {
    if (ObstacleEventChannel* channel = obstacleEventChannel.Get()) {
        channel->Destroyed.Add(this, &ObstaclesManager::OnObstacleDestroyed);
    }
}

void ObstaclesManager::OnDisable() {
    if (ObstacleEventChannel* channel = obstacleEventChannel.Get()) {
        channel->Destroyed.Remove(this, &ObstaclesManager::OnObstacleDestroyed);
    }
}

void ObstaclesManager::OnObstacleDestroyed(Obstacle& obstacle) {
    obstacle.Hide();
}

} // namespace Gameplay::Obstacles
