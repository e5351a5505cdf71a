#pragma once

#include "apps/lumberlane/sim/race_record.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Lumberlane {

// What a sim run plays.
struct SimOptions {
    int races = 3;
    uint32_t seed = 1;
    // The bot's skill by name: idle, weak, median or skilled.
    std::string skill = "median";
    std::filesystem::path contentFolder = "content";
    std::filesystem::path dataFolder;
    // The level's place in the catalogue, from 1; 0 follows the progression saved in the data folder.
    int level = 0;
    // Worker processes; more than one needs a level.
    int jobs = 1;
    // This run plays slice `shard` (from 1) of `shardCount`; more than one slice needs a level.
    int shard = 1;
    int shardCount = 1;
    // When set (a level run), each race writes a replay file (see RecordFileFor).
    std::filesystem::path recordFile;
};

// How a run ended: 0 when every race was played, 1 when one failed, 2 when the options cannot be played
// (a level the catalogue does not have, jobs or shards without a level); `error` says why.
struct RunOutcome {
    int status = 0;
    std::string error;
};

// Plays the races of `options` and passes each race's record to `onRace` in race order.
//
// A progression run (no level) plays every race in one game on the data folder, as a player would, one
// after another: each race draws from where the previous one left the game's random source.
//
// A level run plays each race in a game of its own, started on a fresh data folder that holds only the
// level's place, with a seed made from the run's seed and the race's index (RaceSeed). So a race's record
// and analytics lines are the same whichever worker or shard plays it and whatever was played before.
// The data folder keeps no progression from a level run: its analytics file gets each race's lines, in
// race order, one append per race.
RunOutcome RunRaces(const SimOptions& options, const std::function<void(const RaceRecord&)>& onRace);

// The races of one slice of a run: those whose index, less one, leaves `shard - 1` when divided by
// `shardCount`. Every race is in exactly one slice.
std::vector<int> RacesOfShard(int races, int shard, int shardCount);

// The seed of race `race` of a level run with seed `runSeed`.
uint32_t RaceSeed(uint32_t runSeed, int race);

} // namespace Lumberlane
