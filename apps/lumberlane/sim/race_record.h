#pragma once

#include "apps/lumberlane/sim/race_report.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumberlane {

// One race of a sim run as its JSON line records it (`sim --json`), and as `report --from` reads it back:
//   {"race":1,"seed":2710384981,"level":1,"level_name":"Forest01","location":"locations/forest.json",
//    "difficulty":"Easy","skill":"median","winner":"Player","victory":true,"race_time":47.6,
//    "player_hits":35,"perfect_hits":14,"racers":[{"name":"Player","place":1,"progress":0.99},...],
//    "rival_patterns":["patterns/rival_easy.json",...],"frames":3180}
// Keys keep this order, so one race writes one line byte for byte on every run.
struct RaceRecord {
    // The race's place in the run, from 1, and the seed: the race's own for a level run (RaceSeed), the
    // run's for a progression run (its races draw one after another from one game's source).
    int race = 0;
    uint32_t seed = 0;
    int level = 0;
    std::string levelName;
    std::string location;
    std::string difficulty;
    // The bot's skill by name ("median").
    std::string skill;
    std::string winner;
    bool victory = false;
    double raceTime = 0.0;
    int playerHits = 0;
    int perfectHits = 0;
    std::vector<RaceReport::Racer> racers;
    std::vector<std::string> rivalPatterns;
    uint64_t frames = 0;

    static RaceRecord From(int race, uint32_t seed, std::string skill, const RaceReport& report);

    // The line, without a newline.
    std::string ToJson() const;
    // Reads a line ToJson wrote; none, with `error` naming the key, when it is not such a line.
    static std::optional<RaceRecord> FromJson(std::string_view line, std::string& error);

    bool operator==(const RaceRecord&) const = default;
};

} // namespace Lumberlane
