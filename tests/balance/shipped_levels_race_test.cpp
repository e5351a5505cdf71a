#include "apps/lumberlane/report/balance_sweep.h"
#include "apps/lumberlane/sim/level_race.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

std::filesystem::path ShippedContent() {
    return std::filesystem::path(LUMBERLANE_SOURCE_DIR) / "content";
}

// Every shipped level with the bot at the top of its skill ladder and with the one that stands still: each
// level is won by the skilled bot (in one of the first three races of the balance report's sweep, since
// the hardest levels are meant to be lost now and then), and the first race of the idle bot is a loss.
TEST(ShippedLevels, TheSkilledBotWinsEachLevelAndTheIdleOneLosesIt) {
    std::string error;
    const auto levels = Lumberlane::CountCatalogueLevels(ShippedContent(), error);
    ASSERT_TRUE(levels.has_value()) << error;
    ASSERT_GE(*levels, 15);
    for (int level = 1; level <= *levels; ++level) {
        Lumberlane::LevelRaceSetup setup;
        setup.contentFolder = ShippedContent();
        setup.level = level;
        setup.runSeed = Lumberlane::SweepSeed(level);
        const auto play = [&](const char* skill, int race) -> std::optional<Lumberlane::RaceRecord> {
            setup.skill = skill;
            auto result = Lumberlane::PlayLevelRace(setup, race, error);
            EXPECT_TRUE(result.has_value()) << "level " << level << ", " << skill << ": " << error;
            if (!result) {
                return std::nullopt;
            }
            EXPECT_EQ(result->record.level, level);
            return result->record;
        };
        std::string skilledRaces;
        bool skilledWon = false;
        for (int race = 1; race <= 3 && !skilledWon; ++race) {
            const auto record = play("skilled", race);
            skilledWon = record && record->victory;
            if (record) {
                skilledRaces += " " + record->winner + " in " + std::to_string(record->raceTime) + " s;";
            }
        }
        EXPECT_TRUE(skilledWon) << "level " << level << ", skilled:" << skilledRaces;
        const auto idle = play("idle", 1);
        ASSERT_TRUE(idle.has_value());
        EXPECT_FALSE(idle->victory) << idle->levelName << ": the idle bot won";
        EXPECT_GT(idle->raceTime, 0.0) << idle->levelName << ": a rival crossed the finish";
    }
}

} // namespace
