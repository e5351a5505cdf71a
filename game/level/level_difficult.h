#pragma once

#include "engine/content/enum_names.h"

#include <cstdint>

namespace Level {

// How hard a level is meant to be; reported by name in the level analytics events. Normal came after the
// first two, so it takes the next value and the older ones keep theirs.
enum class LevelDifficult : int32_t { Easy = 0, Hard = 1, Normal = 2 };
ENGINE_ENUM_NAMES(LevelDifficult, Easy, Hard, Normal)

} // namespace Level
