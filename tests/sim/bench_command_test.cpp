#include "sim_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

using SimTest::FreshFolder;
using SimTest::Lumberlane;
using SimTest::ShippedContent;

// One measured race is enough to see that every figure was measured: a figure left at its default (a
// phase never timed, a load never made, no steady frame sampled) reads zero or is missing.
TEST(BenchCommandTest, WritesEveryFigureMeasuredInOneRun) {
    const std::filesystem::path folder = FreshFolder("bench");
    const std::string json = (folder / "bench.json").string();
    const auto run = Lumberlane({"bench", "--races", "1", "--content", ShippedContent(), "--json", json});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("race frame (game + bot)"), std::string::npos) << run.out;

    std::ifstream in(json);
    const nlohmann::json figures = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(figures.is_object()) << "not one JSON object: " << json;
    for (const char* key : {"game_frame_us", "race_frame_us"}) {
        ASSERT_TRUE(figures.contains(key)) << key;
        EXPECT_GT(figures[key]["median"].get<double>(), 0.0) << key;
        EXPECT_GE(figures[key]["p99"].get<double>(), figures[key]["median"].get<double>()) << key;
    }
    EXPECT_GE(figures["race_frame_us"]["median"].get<double>(),
              figures["game_frame_us"]["median"].get<double>());
    EXPECT_GT(figures["bot_frame_us"]["median"].get<double>(), 0.0);
    EXPECT_GE(figures["allocs_per_frame"].get<double>(), 0.0);
    const std::vector<std::string> phases{
        "fixed_steps_and_physics", "updates_and_routines", "tweens", "navigation", "animators",
        "late_updates_and_camera", "ui_layout_and_events"};
    for (const std::string& phase : phases) {
        ASSERT_TRUE(figures["phases_us"].contains(phase)) << phase;
        EXPECT_GT(figures["phases_us"][phase].get<double>(), 0.0) << phase;
    }
    for (const char* key : {"level_load_ms", "startup_ms", "peak_rss_mb", "realtime_factor"}) {
        ASSERT_TRUE(figures.contains(key)) << key;
        EXPECT_GT(figures[key].get<double>(), 0.0) << key;
    }
    // The whole races' time is split by the states they went through, the race among them.
    ASSERT_TRUE(figures["realtime_states"].is_array());
    std::vector<std::string> states;
    for (const auto& state : figures["realtime_states"]) {
        states.push_back(state["state"].get<std::string>());
        EXPECT_GT(state["frames"].get<int>(), 0) << state.dump();
        EXPECT_GE(state["ms"].get<double>(), state["longest_frame_ms"].get<double>()) << state.dump();
    }
    for (const char* state : {"Menu", "MenuToGameTransition", "Game", "ShowWinner"}) {
        EXPECT_NE(std::find(states.begin(), states.end(), state), states.end()) << state;
    }
    // Every shipped level is loaded, and its first load builds more than a load again reuses.
    ASSERT_GE(figures["level_loads"].size(), 2u);
    for (const auto& load : figures["level_loads"]) {
        EXPECT_GT(load["first_load_ms"].get<double>(), load["load_again_ms"].get<double>()) << load.dump();
    }
}

} // namespace
