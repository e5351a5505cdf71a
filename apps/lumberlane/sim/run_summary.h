#pragma once

#include "apps/lumberlane/sim/race_record.h"

#include <map>
#include <string>
#include <vector>

namespace Lumberlane {

// The table a sim run ends with: per level, the races, the player's win rate, the median race time and
// the share of the player's hits that were perfect.
class RunSummary {
public:
    void Add(const RaceRecord& record);
    // The table, a header line and one line per level in level order; empty before any race.
    std::string Table() const;

private:
    struct Level {
        std::string name;
        int races = 0;
        int wins = 0;
        std::vector<double> times;
        long long hits = 0;
        long long perfect = 0;
    };
    std::map<int, Level> _levels;
};

} // namespace Lumberlane
