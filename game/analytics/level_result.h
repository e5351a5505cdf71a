#pragma once

#include "engine/content/enum_names.h"

#include <cstdint>

namespace Services::Analytics {

// How a race ended; reported by name in "level_finish".
enum class LevelResult : int32_t { Win = 0, Lose = 1, Leave = 2 };
ENGINE_ENUM_NAMES(LevelResult, Win, Lose, Leave)

} // namespace Services::Analytics
