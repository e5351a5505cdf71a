#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/level/fog_settings.h"
#include "game/level/level_info.h"
#include "game/level/location_environment_settings.h"

#include <string>
#include <vector>

namespace Level {

// One location: its level templates in play order, the look of its world and its icon on the location
// progress display. Designer-authored and shared for the whole run; the game never changes it.
class LevelsSet : public Engine::Object {
public:
    using Engine::Object::Object;

    // Name of the location's icon sprite.
    std::string icon;
    LocationEnvironmentSettings environmentSettings;
    FogSettings fogSettings;
    // The LevelInfo on the root of each level template.
    std::vector<Engine::Ref<LevelInfo>> levels;
};

} // namespace Level
