/*
 * Feeds timed samples of two racers to a history one second long and checks which samples remain
 * after trimming, a repeated time, a clock that goes back and a change in the number of racers.
 */
#include "apps/lumberlane/devtools/path_history.h"

#include <gtest/gtest.h>

namespace {

using DevTools::PathHistory;
using Engine::Vec3;

TEST(PathHistory, KeepsTheLastSecondsPerRacerAndStartsOverWhenTimeGoesBack) {
    PathHistory history(1.0);
    for (int frame = 0; frame <= 30; ++frame) {
        const double time = frame * 0.1;
        history.Record(time,
                       {Vec3{0, 0, static_cast<float>(time)}, Vec3{1, 0, static_cast<float>(2 * time)}});
    }
    ASSERT_EQ(history.RacerCount(), 2u);
    const auto& rival = history.PathOf(1);
    ASSERT_FALSE(rival.empty());
    EXPECT_NEAR(rival.front().time, 2.0, 1e-9) << "samples older than a second are dropped";
    EXPECT_NEAR(rival.back().time, 3.0, 1e-9);
    EXPECT_FLOAT_EQ(rival.back().position.z, 6.0f);

    // 30 * 0.1 rounds to exactly 3.0, so this time equals the last one recorded.
    history.Record(3.0, {Vec3{0, 0, 9}, Vec3{1, 0, 9}});
    EXPECT_EQ(history.PathOf(0).back().position, Vec3(0, 0, 9))
        << "a second sample at the same time replaces";
    EXPECT_EQ(history.PathOf(0).size(), rival.size());

    history.Record(0.5, {Vec3{}, Vec3{}});
    EXPECT_EQ(history.PathOf(0).size(), 1u) << "a new race's clock starts the curves over";
    // Time moves forward here, so the single sample left comes from the racer count dropping to
    // one.
    history.Record(0.6, {Vec3{}});
    EXPECT_EQ(history.RacerCount(), 1u);
    EXPECT_EQ(history.PathOf(0).size(), 1u);
}

} // namespace
