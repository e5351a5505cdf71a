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
    // When set, each race writes its replay file here (RecordFileFor), stamped with this content digest.
    std::filesystem::path recordFile;
    int racesInRun = 1;
    std::string contentDigest;
};

// The replay file of race `race`: `file` itself for a run of one race, else the race's index added to the
// name ("race.replay" -> "race-7.replay").
std::filesystem::path RecordFileFor(const std::filesystem::path& file, int race, int racesInRun);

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
