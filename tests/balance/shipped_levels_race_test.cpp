#include "apps/lumberlane/report/balance_sweep.h"
#include "apps/lumberlane/sim/level_race.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::filesystem::path ShippedContent() {
    return std::filesystem::path(LUMBERLANE_SOURCE_DIR) / "content";
}

// Every shipped level, once with the bot at the top of its skill ladder and once with the one that stands
// still: each level can be won, and no level is won by standing still. The races are those of the balance
// report's sweep seed, one each.
TEST(ShippedLevels, TheSkilledBotWinsEachLevelAndTheIdleOneLosesIt) {
    std::string error;
    const auto levels = Lumberlane::CountCatalogueLevels(ShippedContent(), error);
    ASSERT_TRUE(levels.has_value()) << error;
    ASSERT_GE(*levels, 15);
    for (int level = 1; level <= *levels; ++level) {
        for (const char* skill : {"skilled", "idle"}) {
            Lumberlane::LevelRaceSetup setup;
            setup.contentFolder = ShippedContent();
            setup.level = level;
            setup.runSeed = Lumberlane::SweepSeed(level);
            setup.skill = skill;
            const auto result = Lumberlane::PlayLevelRace(setup, 1, error);
            ASSERT_TRUE(result.has_value()) << "level " << level << ", " << skill << ": " << error;
            const Lumberlane::RaceRecord& race = result->record;
            EXPECT_EQ(race.level, level);
            EXPECT_EQ(race.victory, std::string(skill) == "skilled")
                << race.levelName << " (" << race.difficulty << "), " << skill << ": winner " << race.winner
                << " in " << race.raceTime << " s";
        }
    }
}

} // namespace
