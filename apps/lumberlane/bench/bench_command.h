#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Lumberlane {

// `lumberlane bench`: plays races headless with a skilled bot from a fresh data folder and prints where the
// time goes, in one run:
// - the cost of a steady race frame (median and 99th percentile), the game's tick and the bot's look apart,
//   and the heap allocations per steady race frame (from the first race on: nothing is warmed first);
// - the game's frame by section of the tick (fixed steps and physics, updates and routines, tweens,
//   navigation, animators, late updates and the camera, UI layout and events, end of frame);
// - each level's load (its copy, its navigation mesh, the whole load with the wiring);
// - the time from the program's start to the end of its first frame, the peak resident memory;
// - the real-time factor of whole cycles (menu to the next menu), with their wall time split by the game
//   state each frame began in (one clock read a frame).
// With `longLevel` it then races the first level as shipped and at `lengthScale` times its length
// (generated: the rows repeated at the same spacing) side by side, and prints the growth of each figure.
struct BenchOptions {
    std::filesystem::path contentFolder = "content";
    uint32_t seed = 1;
    // Races measured frame by frame; as many again are played for the real-time factor.
    int races = 6;
    // Where to write the figures as one JSON object; empty for none.
    std::filesystem::path jsonFile;
    bool longLevel = false;
    int lengthScale = 10;
};

// Returns 0, or 1 with one line on stderr when the game cannot be loaded, a race gets stuck or the JSON
// file cannot be written.
int RunBench(const BenchOptions& options);

} // namespace Lumberlane
