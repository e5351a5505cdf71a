/*
 * Ranks the racers at the end of a race and formats a finished race report as one line of text,
 * keeping no state between calls.
 */
#include "apps/lumberlane/sim/race_report.h"

#include "game/character/unit.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"

#include <algorithm>
#include <cstdio>

namespace Lumberlane {

std::string FormatRaceLine(int index, const RaceReport& report) {
    // Longer text is cut at 255 characters, as snprintf keeps the last byte for the terminator.
    char line[256];
    std::snprintf(line, sizeof line, "race %d: level %d, winner %s, time %.2f s, player hits %d (%d perfect)",
                  index, report.level, report.winner.c_str(), report.raceSeconds, report.playerHits,
                  report.perfectHits);
    return line;
}

std::vector<RaceReport::Racer> RankRacers(const Gameplay::Character::UnitsController& units,
                                          const Gameplay::Character::Unit* winner) {
    std::vector<RaceReport::Racer> racers;
    // Roster indices are sorted instead of the racers, so the result stays in roster order.
    std::vector<size_t> order;
    const auto& roster = units.Units();
    for (size_t i = 0; i < roster.size() && i < units.Progression().size(); ++i) {
        const Gameplay::Character::Unit* unit = roster[i].Get();
        racers.push_back({unit != nullptr ? unit->GetNode().Name() : "", 0, units.Progression()[i]});
        order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // Without the null test an empty roster entry would match a missing winner and be ranked
        // first.
        const bool aWon = winner != nullptr && roster[a].Get() == winner;
        const bool bWon = winner != nullptr && roster[b].Get() == winner;
        if (aWon != bWon) {
            return aWon;
        }
        // Ties keep roster order. With progress 0.9, 1.0, 0.4 and the first racer winning, the
        // places are 1, 2, 3.
        return racers[a].progress > racers[b].progress;
    });
    for (size_t place = 0; place < order.size(); ++place) {
        racers[order[place]].place = static_cast<int>(place) + 1;
    }
    return racers;
}

} // namespace Lumberlane
