/*
 * Plays the whole catalogue at each requested skill and gathers the race records in a steady
 * order. Every pair of level and skill is one batch handed to the worker processes, sorted by race
 * number and appended before the next batch starts. The result is thus ordered by level, then
 * skill as listed in the options, then race, however the workers finish. One failed batch ends the
 * sweep without a result.
 */
#include "apps/lumberlane/report/balance_sweep.h"

#include "apps/lumberlane/sim/level_race.h"
#include "apps/lumberlane/sim/worker_pool.h"

#include <algorithm>
#include <numeric>

namespace Lumberlane {

// Depends on the level alone, so level 7 uses 1007 for each skill and their results can be
// compared race for race.
uint32_t SweepSeed(int level) {
    return 1000u + static_cast<uint32_t>(level);
}

std::optional<std::vector<RaceRecord>>
RunBalanceSweep(const SweepOptions& options, const std::function<void(size_t done, size_t total)>& progress,
                std::string& error) {
    const std::optional<int> levels = CountCatalogueLevels(options.contentFolder, error);
    if (!levels) {
        return std::nullopt;
    }
    // Race numbers run from 1 to the requested count; a negative count gives no races.
    std::vector<int> races(static_cast<size_t>(std::max(0, options.races)));
    std::iota(races.begin(), races.end(), 1);
    const size_t total = static_cast<size_t>(*levels) * options.skills.size() * races.size();
    std::vector<RaceRecord> records;
    records.reserve(total);
    for (int level = 1; level <= *levels; ++level) {
        for (const std::string& skill : options.skills) {
            LevelRaceSetup setup;
            setup.contentFolder = options.contentFolder;
            setup.level = level;
            setup.runSeed = SweepSeed(level);
            setup.skill = skill;
            setup.racesInRun = options.races;
            std::vector<RaceRecord> batch;
            const bool played = PlayInWorkers(
                setup, races, options.jobs,
                [&](LevelRaceResult result, std::string&) {
                    batch.push_back(std::move(result.record));
                    if (progress) {
                        // Adds the finished batches to the current one: with 400 records stored
                        // and 3 in the batch it reports 403.
                        progress(records.size() + batch.size(), total);
                    }
                    return true;
                },
                error);
            if (!played) {
                // The worker's message does not have to say which batch it was in, so the level
                // and skill are put in front.
                error = "level " + std::to_string(level) + ", " + skill + ": " + error;
                return std::nullopt;
            }
            // Workers finish in any order; the report reads them in race order.
            std::sort(batch.begin(), batch.end(),
                      [](const RaceRecord& a, const RaceRecord& b) { return a.race < b.race; });
            records.insert(records.end(), std::make_move_iterator(batch.begin()),
                           std::make_move_iterator(batch.end()));
        }
    }
    return records;
}

} // namespace Lumberlane
