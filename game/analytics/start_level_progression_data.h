#pragma once

#include <string>

namespace Services::Analytics {

// What "level_start" reports: the level being played and the player's history on the device.
struct StartLevelProgressionData {
    // The level's 1-based place in the whole catalogue.
    int LevelNumber = 0;
    // "Level_" and LevelNumber.
    std::string LevelName;
    // Races started on the device, this one included.
    int TotalGamesPlayed = 0;
    // Names of the level's LevelDifficult and LevelType values.
    std::string LevelDifficult;
    std::string LevelType;
    // Completed cycles through all locations.
    int LevelLoop = 0;
    bool LevelRandom = false;
    std::string GameMode;
};

} // namespace Services::Analytics
