#pragma once

#include "game/analytics/start_level_progression_data.h"

#include <string>

namespace Services::Analytics {

// What "level_finish" reports: the level fields as read at the finish, then the race's outcome.
struct FinishLevelProgressionData : StartLevelProgressionData {
    // Name of the LevelResult value.
    std::string LevelResult;
    // Seconds of scaled game time since the race started.
    float Time = 0.0f;
    // The player's progress along the course, 0 to 1.
    float Progress = 0.0f;
    int Continue = 0;
};

} // namespace Services::Analytics
