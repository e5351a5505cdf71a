/*
 * Ties a level's fields to their content names and, when the level starts, resets the obstacle
 * animations found under its node.
 */
#include "game/level/level_info.h"

#include "engine/content/field_visitor.h"
#include "game/obstacles/hide_obstacle_animation.h"

namespace Level {

void LevelInfo::Reflect(Engine::FieldVisitor& visitor) {
    // The strings are the names content uses, so renaming a member is harmless, but changing a
    // string means changing the content with it.
    visitor.Field("difficult", difficult);
    visitor.Field("type", type);
    visitor.Field("waitForPlayer", waitForPlayer);
    visitor.Field("enemiesBehaviours", enemiesBehaviours);
    visitor.Field("raft", raft);
    visitor.Field("finishTrigger", finishTrigger);
    visitor.Field("cameraFinishPoint", cameraFinishPoint);
    visitor.Field("startPoint", startPoint);
    visitor.Field("finishPoint", finishPoint);
    visitor.Field("spawnPoints", spawnPoints);
}

void LevelInfo::OnStart() {
    for (auto* animation : GetNode().GetComponentsInChildren<Gameplay::Obstacles::HideObstacleAnimation>()) {
        animation->ResetInstant();
    }
}

} // namespace Level
