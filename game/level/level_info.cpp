/*
 * Binds a level's designer-set pieces to their content names and resets the hide animations under
 * its root when it starts.
 */
#include "game/level/level_info.h"

#include "engine/content/field_visitor.h"
#include "game/obstacles/hide_obstacle_animation.h"

namespace Level {

void LevelInfo::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("difficult", difficult);
    visitor.Field("type", type);
    visitor.Field("waitForPlayer", waitForPlayer);
    visitor.Field("enemiesBehaviours", enemiesBehaviours);
    // CheckContent relies on these being required: it returns without a message when the start,
    // finish or trigger is null.
    visitor.Field("raft", raft).Required();
    visitor.Field("finishTrigger", finishTrigger).Required();
    visitor.Field("cameraFinishPoint", cameraFinishPoint).Required();
    visitor.Field("startPoint", startPoint).Required();
    visitor.Field("finishPoint", finishPoint).Required();
    // Not required here; CheckContent refuses an empty list.
    visitor.Field("spawnPoints", spawnPoints);
}

void LevelInfo::OnStart() {
    for (auto* animation : GetNode().GetComponentsInChildren<Gameplay::Obstacles::HideObstacleAnimation>()) {
        animation->ResetInstant();
    }
}

} // namespace Level
