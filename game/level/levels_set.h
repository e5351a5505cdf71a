#pragma once

#include "engine/content/asset.h"
#include "engine/core/ref.h"
#include "game/level/fog_settings.h"
#include "game/level/level_info.h"
#include "game/level/location_environment_settings.h"

#include <string>
#include <vector>

namespace Engine {
class ContentCheck;
} // namespace Engine

namespace Level {

// One location (content/locations/*.json): its level templates in play order, the look of its world and
// its icon on the location progress display. Shared for the whole run; the game never changes it.
class LevelsSet : public Engine::Asset {
public:
    // Name of the location's icon sprite.
    std::string icon;
    LocationEnvironmentSettings environmentSettings;
    FogSettings fogSettings;
    // The LevelInfo on the root of each level template ({"prefab": "levels/forest_01.json"}).
    std::vector<Engine::Ref<LevelInfo>> levels;

    void Reflect(Engine::FieldVisitor& visitor) override;
    // At least one level, and every entry of `levels` names a template: a location with a hole in its
    // list would offer a level that cannot be loaded.
    void CheckContent(Engine::ContentCheck& check) const;
};

} // namespace Level
