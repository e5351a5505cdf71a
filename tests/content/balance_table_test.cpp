/*
 * Checks the arithmetic and the output that turn single race records into a balance report. Race
 * builds made-up records, Tabulate groups them into one row per level and skill, and the rows then
 * go to the CSV, the target checks or the SVG chart. No race is played here, so the expected
 * numbers can be worked out by hand from the records. The tests share no state and can run in any
 * order.
 */
#include "apps/lumberlane/report/balance_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lumberlane::BalanceRow;
using Lumberlane::RaceRecord;

// Player stands first in racers whether it won or not; the place numbers carry the finishing
// order. A lost race gives Player place 2 and RivalGreta place 1, in step with winner.
RaceRecord Race(int level, const std::string& difficulty, const std::string& skill, bool won, double seconds,
                int hits = 10, int perfect = 4) {
    RaceRecord record;
    record.level = level;
    record.levelName = "Course0" + std::to_string(level);
    record.location = "locations/forest.json";
    record.difficulty = difficulty;
    record.skill = skill;
    record.victory = won;
    record.winner = won ? "Player" : "RivalGreta";
    record.raceTime = seconds;
    record.playerHits = hits;
    record.perfectHits = perfect;
    record.racers = {{"Player", won ? 1 : 2, 0.9}, {"RivalGreta", won ? 2 : 1, 0.95}};
    return record;
}

TEST(BalanceTable, WilsonIntervalsAndPercentilesMatchWorkedValues) {
    struct Case {
        int wins, races;
        double low, high;
    };
    // With no wins the upper bound is z²/(n + z²): for z = 1.96 and 10 races, 3.8416 / 13.8416 =
    // 0.2775. No races at all must give the whole range 0 to 1, not a division by zero.
    for (const Case& c : {Case{0, 10, 0.0, 0.2775}, Case{5, 10, 0.2366, 0.7634}, Case{10, 10, 0.7225, 1.0},
                          Case{81, 100, 0.7222, 0.8749}, Case{0, 0, 0.0, 1.0}}) {
        const auto [low, high] = Lumberlane::WilsonInterval(c.wins, c.races);
        EXPECT_NEAR(low, c.low, 1e-4) << c.wins << "/" << c.races;
        EXPECT_NEAR(high, c.high, 1e-4) << c.wins << "/" << c.races;
    }
    const std::vector<double> times{30, 10, 20, 50, 40, 60, 70, 80, 90, 100};
    // The result is an element of the list: rank 0.5 * 10 = 5 gives 50, where interpolating would
    // give 55. The fifth entry as listed is 40, so the values have to be ordered first.
    EXPECT_EQ(Lumberlane::Percentile(times, 0.5), 50.0);
    EXPECT_EQ(Lumberlane::Percentile(times, 0.9), 90.0);
    EXPECT_EQ(Lumberlane::Percentile({42.0}, 0.9), 42.0);
    EXPECT_EQ(Lumberlane::Percentile({}, 0.5), 0.0);
}

TEST(BalanceTable, RowsGroupLevelAndSkillInLadderOrderAndTheCsvKeepsItsHeader) {
    // The level 2 race is listed first and idle after median, so the row order checked below
    // cannot come from the input order.
    const std::vector<RaceRecord> records{
        Race(2, "Hard", "skilled", true, 40),       Race(1, "Easy", "median", true, 30),
        Race(1, "Easy", "median", false, 34, 8, 0), Race(1, "Easy", "idle", false, 50, 0, 0),
        Race(1, "Easy", "median", true, 32),
    };
    const std::vector<BalanceRow> rows = Lumberlane::Tabulate(records);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].skill, "idle");
    EXPECT_EQ(rows[1].skill, "median");
    EXPECT_EQ(rows[2].levelNumber, 2);
    const BalanceRow& median = rows[1];
    EXPECT_EQ(median.location, "forest");
    EXPECT_EQ(median.races, 3);
    EXPECT_EQ(median.wins, 2);
    EXPECT_NEAR(median.winRate, 2.0 / 3.0, 1e-9);
    EXPECT_EQ(median.medianSeconds, 32.0);
    // Lost races count in the times too: 30, 32 and 34 s, the last from the defeat. Rank 0.9 * 3 =
    // 2.7 rounds up to the third.
    EXPECT_EQ(median.p90Seconds, 34.0);
    EXPECT_NEAR(median.perfectShare, 8.0 / 28.0, 1e-9) << "perfect hits over all hits, not a mean of shares";
    EXPECT_EQ(median.commonOrder, "Player > RivalGreta");
    // Taking racers in list order would make all three races alike and this share 1; 2/3 needs the
    // place numbers.
    EXPECT_NEAR(median.commonOrderShare, 2.0 / 3.0, 1e-9);
    EXPECT_EQ(rows[0].perfectShare, 0.0) << "no hits, no share";

    const std::string csv = Lumberlane::BalanceCsv(rows);
    EXPECT_EQ(csv.rfind("location,level,difficulty,skill,races,wins,win_rate,win_rate_low,win_rate_high,"
                        "median_time_s,p90_time_s,perfect_share",
                        0),
              0u);
    // The leading newline ties the match to the start of a row, and 2/3 is written with four
    // decimals.
    EXPECT_NE(csv.find("\nforest,Course01,Easy,median,3,2,0.6667,"), std::string::npos) << csv;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);
}

TEST(BalanceTable, TargetsNameWhatIsMissedAndByHowMuch) {
    std::vector<RaceRecord> records;
    // Level 1 (Easy): the median bot wins 5 of 10 in 30 s, well under the Easy band. Level 2 (Normal): 9 of
    // 10, above its band and above level 1. The skilled bot lands 60% perfect on level 1; the idle one wins
    // once on level 2.
    for (int i = 0; i < 10; ++i) {
        records.push_back(Race(1, "Easy", "median", i < 5, 30));
        records.push_back(Race(2, "Normal", "median", i < 9, 70));
        records.push_back(Race(1, "Easy", "skilled", true, 28, 10, 6));
        records.push_back(Race(2, "Normal", "idle", i == 0, 80, 0, 0));
    }
    const auto checks = Lumberlane::CheckTargets(Lumberlane::Tabulate(records));
    // Looks a check up by the start of its text. A missing one fails the test here and yields a
    // default TargetCheck, so the end iterator is never dereferenced.
    const auto find = [&](const std::string& start) {
        const auto it = std::find_if(checks.begin(), checks.end(),
                                     [&](const auto& check) { return check.what.rfind(start, 0) == 0; });
        EXPECT_NE(it, checks.end()) << start;
        return it != checks.end() ? *it : Lumberlane::TargetCheck{};
    };
    const auto easyBand = find("forest Course01: median win rate in 70%-90%");
    EXPECT_FALSE(easyBand.met);
    EXPECT_EQ(easyBand.detail, "50%, off by 20 points");
    // Level 2's 90% is held against level 1's 50%: a later level should not be won more often.
    EXPECT_FALSE(find("forest Course02: median win rate no higher").met);
    EXPECT_FALSE(find("forest Course02: median bot's race time").met);
    EXPECT_TRUE(find("forest Course01: median bot's race time").met);
    EXPECT_EQ(find("forest Course01: skilled perfect-hit share").detail, "60%, off by 10 points");
    EXPECT_TRUE(find("forest Course01: skilled wins more often than median").met);
    EXPECT_FALSE(find("forest Course02: idle bot never wins").met);
}

TEST(BalanceTable, TheChartDrawsABandPerLevelAndALinePerSkill) {
    std::vector<RaceRecord> records;
    for (const char* skill : {"idle", "weak", "median", "skilled"}) {
        records.push_back(Race(1, "Easy", skill, true, 30));
        records.push_back(Race(2, "Hard", skill, false, 40));
    }
    const std::string svg = Lumberlane::BalanceSvg(Lumberlane::Tabulate(records));
    const auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    // One line per skill, not per row: the eight records make eight rows but four lines.
    EXPECT_EQ(count("<polyline"), 4u);
    EXPECT_EQ(count("fill=\"#f2c14e\""), 2u) << "one target band per level";
    EXPECT_NE(svg.find(">skilled</text>"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

} // namespace
