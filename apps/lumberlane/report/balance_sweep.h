#pragma once

#include "apps/lumberlane/sim/race_record.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Lumberlane {

// What a balance sweep plays: every level of the catalogue `races` times with each skill.
struct SweepOptions {
    std::filesystem::path contentFolder;
    std::vector<std::string> skills{"idle", "weak", "median", "skilled"};
    int races = 100;
    int jobs = 1;
};

// The races of a sweep, each in a game of its own (a level run of the simulator per level and skill, over
// `jobs` worker processes). Race i of a level has the same seed whatever the skill, so the skills meet the
// same draws of the rivals. `progress` hears the count of races finished and the total after each race.
// None, with `error` naming the race or the worker, when the catalogue cannot be read or a race fails.
std::optional<std::vector<RaceRecord>>
RunBalanceSweep(const SweepOptions& options, const std::function<void(size_t done, size_t total)>& progress,
                std::string& error);

// The run seed of a level's races in a sweep.
uint32_t SweepSeed(int level);

} // namespace Lumberlane
