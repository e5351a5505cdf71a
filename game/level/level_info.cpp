#include "game/level/level_info.h"

#include "engine/content/field_visitor.h"

namespace Level {

void LevelInfo::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("difficult", difficult);
    visitor.Field("type", type);
    visitor.Field("waitForPlayer", waitForPlayer);
    visitor.Field("cameraFinishPoint", cameraFinishPoint);
    visitor.Field("startPoint", startPoint);
    visitor.Field("finishPoint", finishPoint);
    visitor.Field("spawnPoints", spawnPoints);
}

} // namespace Level
