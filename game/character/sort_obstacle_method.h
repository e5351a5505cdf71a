#pragma once

#include "engine/content/enum_names.h"

namespace Gameplay::Character {

// How a rival picks its next tree among those ahead of it, by the trees' full health (their maximum).
enum class SortObstacleMethod { Min = 0, Max = 1, Medium = 2, Random = 3 };
ENGINE_ENUM_NAMES(SortObstacleMethod, Min, Max, Medium, Random)

} // namespace Gameplay::Character
