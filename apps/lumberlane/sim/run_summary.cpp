/*
 * Gathers race records per level and formats them as a text table. Add keeps running counts and
 * each race time, and Table derives the rates and medians from them when asked.
 */
#include "apps/lumberlane/sim/run_summary.h"

#include <algorithm>
#include <cstdio>

namespace Lumberlane {

void RunSummary::Add(const RaceRecord& record) {
    Level& level = _levels[record.level];
    level.name = record.levelName;
    ++level.races;
    level.wins += record.victory ? 1 : 0;
    level.times.push_back(record.raceTime);
    level.hits += record.playerHits;
    level.perfect += record.perfectHits;
}

std::string RunSummary::Table() const {
    if (_levels.empty()) {
        return "";
    }
    std::string table = "level  name              races     win rate  median time  perfect hits\n";
    for (const auto& [number, level] : _levels) {
        // Sorting a copy leaves the stored times as they were. Times 10, 20, 40 give the middle
        // one, 20; with 50 added, half is 2 and the median is (20 + 40) / 2 = 30.
        std::vector<double> times = level.times;
        std::sort(times.begin(), times.end());
        const size_t half = times.size() / 2;
        const double median = times.size() % 2 == 1 ? times[half] : (times[half - 1] + times[half]) / 2.0;
        // A level exists here only once Add has counted a race for it, so races is at least 1.
        // Hits can be 0, which is why the next share has a guard.
        const double winRate = 100.0 * level.wins / level.races;
        const double perfectShare =
            level.hits > 0 ? 100.0 * static_cast<double>(level.perfect) / level.hits : 0.0;
        char line[160];
        std::snprintf(line, sizeof line, "%-5d  %-16s  %5d  %10.1f%%  %9.2f s  %11.1f%%\n", number,
                      level.name.c_str(), level.races, winRate, median, perfectShare);
        table += line;
    }
    return table;
}

} // namespace Lumberlane
