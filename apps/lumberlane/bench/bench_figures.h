#pragma once

#include "engine/scene/tick_observer.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Lumberlane {

struct Spread {
    double median = 0.0;
    double p99 = 0.0;
};
// The median and the 99th percentile (nearest rank) of the samples; zeros for none.
Spread SpreadOf(std::vector<double> samples);

constexpr size_t TickSectionCount = static_cast<size_t>(Engine::TickSection::Count);
// "fixed_steps_and_physics", "updates_and_routines", ...: the keys of the phase breakdown.
const char* SectionKey(Engine::TickSection section);

// What the frame-by-frame races measured.
struct FrameFigures {
    int races = 0;
    uint64_t steadyFrames = 0;
    Spread game;
    Spread race;
    Spread bot;
    double allocationsPerFrame = 0.0;
    double gameAllocationsPerFrame = 0.0;
    double botAllocationsPerFrame = 0.0;
    std::array<double, TickSectionCount> sectionMedians{};
    long playerHits = 0;
    long perfectHits = 0;
    int playerWins = 0;
};

// One level's load, medians of a few loads.
struct LevelLoad {
    int number = 0;
    std::string name;
    size_t trees = 0;
    double copyMs = 0.0;
    double navMeshMs = 0.0;
    // The whole load as the game does it: copy, wiring (racers placed, rivals and checks set up) and the
    // navigation mesh the placing needs.
    double loadMs = 0.0;
    // The whole load the first time the level is played: the navigation mesh built from nothing.
    double firstLoadMs = 0.0;
};

// The whole races' wall time spent in one game state: its frames (the bot's look, the tick and the
// simulator's check), counted to the state the frame began in.
struct StateTime {
    std::string state;
    uint64_t frames = 0;
    double ms = 0.0;
    double longestFrameMs = 0.0;
};

struct BenchFigures {
    FrameFigures frames;
    std::vector<LevelLoad> loads;
    double startupMs = 0.0;
    double peakRssMb = 0.0;
    double realtimeFactor = 0.0;
    double realtimeSecondsPlayed = 0.0;
    double realtimeWallSeconds = 0.0;
    int realtimeRaces = 0;
    // The states the whole races went through, in the order first seen.
    std::vector<StateTime> realtimeStates;
};

// The longer level beside the shipped one.
struct GrowthFigures {
    int scale = 0;
    FrameFigures shipped;
    FrameFigures longer;
    LevelLoad shippedLoad;
    LevelLoad longerLoad;
};

// The largest shipped level's load: the one whose first load takes longest.
const LevelLoad* SlowestLoad(const std::vector<LevelLoad>& loads);

std::string FormatFigures(const BenchFigures& figures);
std::string FormatGrowth(const GrowthFigures& growth);
nlohmann::ordered_json FiguresJson(const BenchFigures& figures);
nlohmann::ordered_json GrowthJson(const GrowthFigures& growth);

} // namespace Lumberlane
