#pragma once

#include "apps/lumberlane/sim/level_race.h"

#include <functional>
#include <string>
#include <vector>

namespace Lumberlane {

// Takes each finished race as it arrives (any order); false, with the error set, stops the run.
using LevelRaceSink = std::function<bool(LevelRaceResult result, std::string& error)>;

// Plays the races of a level run in `jobs` worker processes (forked; in this process when jobs is 1),
// worker w taking every jobs-th race from the w-th. Each worker sends each race's record and analytics
// lines back over a pipe as it finishes. False, with `error` naming the race or the worker, when a race
// fails, a worker dies, or the sink refuses a result; the other workers are then stopped.
bool PlayInWorkers(const LevelRaceSetup& setup, const std::vector<int>& races, int jobs,
                   const LevelRaceSink& sink, std::string& error);

} // namespace Lumberlane
