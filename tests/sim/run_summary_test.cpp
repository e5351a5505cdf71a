/*
 * Checks the table that sums up races by level. Race builds records with just the fields set here,
 * and the test adds them out of order and compares the whole table, spacing included.
 */
#include "apps/lumberlane/sim/run_summary.h"

#include <gtest/gtest.h>

namespace {

using Lumberlane::RaceRecord;

RaceRecord Race(int level, const std::string& name, bool victory, double time, int hits, int perfect) {
    RaceRecord record;
    record.level = level;
    record.levelName = name;
    record.victory = victory;
    record.raceTime = time;
    record.playerHits = hits;
    record.perfectHits = perfect;
    return record;
}

TEST(RunSummaryTest, OneLinePerLevelInLevelOrderWithMedianAndShares) {
    Lumberlane::RunSummary summary;
    // With no races added there is no heading either, just empty text.
    EXPECT_EQ(summary.Table(), "");
    // Level 2 first: the table still lists level 1 first. Three times (odd) and two (even) for the median.
    summary.Add(Race(2, "Snow01", false, 70.0, 0, 0));
    summary.Add(Race(1, "Forest01", true, 50.0, 30, 10));
    summary.Add(Race(1, "Forest01", false, 40.0, 10, 0));
    summary.Add(Race(1, "Forest01", true, 45.0, 40, 30));
    summary.Add(Race(2, "Snow01", true, 60.0, 0, 0));
    // Forest01 wins 2 of 3 races (66.7%), and its times 40, 45 and 50 have the median 45. Perfect
    // hits are pooled over the level, 40 of 80, not averaged per race. Snow01 takes the mean of 60
    // and 70, and its zero hits give 0.0% where a plain division would be 0 / 0.
    EXPECT_EQ(summary.Table(), "level  name              races     win rate  median time  perfect hits\n"
                               "1      Forest01              3        66.7%      45.00 s         50.0%\n"
                               "2      Snow01                2        50.0%      65.00 s          0.0%\n");
}

} // namespace
