#pragma once

#include "engine/content/enum_names.h"

#include <cstdint>

namespace Level {

// What kind of level a template is; reported by name in the level analytics events.
enum class LevelType : int32_t { Normal = 0, Bonus = 1, Boss = 2 };
ENGINE_ENUM_NAMES(LevelType, Normal, Bonus, Boss)

} // namespace Level
