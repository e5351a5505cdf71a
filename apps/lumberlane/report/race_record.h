#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Lumberlane {

// One race of a balance sweep: which level of the catalogue, which bot skill and seed, and how it went.
// Written one per line as JSON, so the records of sweeps run elsewhere can be read back and merged.
struct RaceRecord {
    std::string location;   // "forest" (the location file's name)
    std::string level;      // "Forest03" (the level template's root)
    int levelNumber = 0;    // 1-based place in the whole catalogue
    std::string difficulty; // "Easy", "Normal" or "Hard"
    std::string skill;      // "idle", "weak", "median" or "skilled"
    uint32_t seed = 0;
    bool victory = false;
    std::string winner;
    double raceSeconds = 0.0;
    int playerHits = 0;
    int perfectHits = 0;
    // The racers by how far they got when the winner crossed the finish, the winner first.
    std::vector<std::string> finishOrder;
};

std::string ToJsonLine(const RaceRecord& record);
// The record of one line, or none with `problem` set (what is missing or malformed).
std::optional<RaceRecord> FromJsonLine(const std::string& line, std::string& problem);

} // namespace Lumberlane
