#pragma once

#include "engine/content/enum_names.h"

namespace Gameplay::Obstacles {

// Whose lane a tree stands in.
enum class ObstacleAffiliation { Enemy = 0, Player = 1 };
ENGINE_ENUM_NAMES(ObstacleAffiliation, Enemy, Player)

} // namespace Gameplay::Obstacles
