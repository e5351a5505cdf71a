#pragma once

#include "apps/lumberlane/report/race_record.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Lumberlane {

// A level of the shipped catalogue as the sweep names it.
struct CatalogueLevel {
    int number = 0; // 1-based place in the catalogue
    std::string location;
    std::string level;
    std::string difficulty;
};

// The levels of the game's catalogue in play order, read from the loaded game; none, with `error` set,
// when the game does not load.
std::vector<CatalogueLevel> ReadCatalogue(const std::filesystem::path& contentFolder, std::string& error);

// One race to play: a level, a bot skill and a seed.
struct SweepRace {
    CatalogueLevel level;
    std::string skill;
    uint32_t seed = 0;
};

// Every level `races` times for each skill; race i of a level has the same seed for every skill, so the
// skills meet the same rivals' draws.
std::vector<SweepRace> PlanSweep(const std::vector<CatalogueLevel>& catalogue, const std::vector<std::string>& skills,
                                 int races);

// Plays one race of the plan from a fresh data folder whose saved progress stands on the race's level.
// None, with `error` set, when the game does not load or the race does not come back to the menu.
std::optional<RaceRecord> PlaySweepRace(const std::filesystem::path& contentFolder, const SweepRace& race,
                                        std::string& error);

// Plays the plan over `jobs` worker processes (each a copy of this one, playing every jobs-th race) and
// returns the records in the plan's order. `progress` hears the count of finished races after each one.
// Problems (a race that failed, a worker that died) go to `problems`, one line each.
std::vector<RaceRecord> RunSweep(const std::filesystem::path& contentFolder, const std::vector<SweepRace>& plan,
                                 int jobs, const std::function<void(size_t done)>& progress,
                                 std::vector<std::string>& problems);

} // namespace Lumberlane
