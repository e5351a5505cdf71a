#pragma once

#include "engine/content/enum_names.h"

#include <cstdint>

namespace Level {

// How hard a level is meant to be; reported by name in the level analytics events.
enum class LevelDifficult : int32_t { Easy = 0, Hard = 1 };
ENGINE_ENUM_NAMES(LevelDifficult, Easy, Hard)

} // namespace Level
