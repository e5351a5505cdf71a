#pragma once

#include "apps/lumberlane/sim/race_record.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Lumberlane {

// The races of a level run: every one on the same level with the same bot, each with its own seed.
struct LevelRaceSetup {
    std::filesystem::path contentFolder;
    int level = 1;
    uint32_t runSeed = 1;
    std::string skill = "median";
};

// One race of a level run: its record and the analytics lines its game wrote, each ending in a newline.
struct LevelRaceResult {
    RaceRecord record;
    std::string analytics;
};

// Plays race `race` of a level run in a game of its own, on a fresh data folder that is removed after.
std::optional<LevelRaceResult> PlayLevelRace(const LevelRaceSetup& setup, int race, std::string& error);

// The number of levels in the content's catalogue, read from a game loaded on a scratch data folder.
std::optional<int> CountCatalogueLevels(const std::filesystem::path& contentFolder, std::string& error);

// Creates the folder when missing and checks that its analytics file can be appended to.
bool EnsureWritableFolder(const std::filesystem::path& folder, std::string& error);

// Appends whole lines to the folder's analytics file in one write.
bool AppendAnalytics(const std::filesystem::path& folder, const std::string& lines, std::string& error);

} // namespace Lumberlane
