/*
 * Formats a race report as one text line.
 */
#include "apps/lumberlane/sim/race_report.h"

#include <cstdio>

namespace Lumberlane {

std::string FormatRaceLine(int index, const RaceReport& report) {
    // snprintf cuts the text at 255 characters, so a very long winner name shortens the line.
    char line[256];
    std::snprintf(line, sizeof line, "race %d: level %d, winner %s, time %.2f s, player hits %d (%d perfect)",
                  index, report.level, report.winner.c_str(), report.raceSeconds, report.playerHits,
                  report.perfectHits);
    return line;
}

} // namespace Lumberlane
