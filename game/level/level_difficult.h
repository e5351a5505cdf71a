#pragma once

#include <cstdint>

namespace Level {

// How hard a level is meant to be; reported by name in the level analytics events.
enum class LevelDifficult : int32_t { Easy = 0, Hard = 1 };

} // namespace Level
