/*
 * Checks the one-line JSON form of a race record in both directions. Sample supplies one filled
 * record; the first test writes it, reads it back and writes it again, and the second damages its
 * text in one place at a time and expects FromJson to refuse it with an exact message. Both rely
 * on the precise text that ToJson writes.
 */
#include "apps/lumberlane/sim/race_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lumberlane::RaceRecord;

RaceRecord Sample() {
    RaceRecord record;
    record.race = 7;
    // The largest value 32 unsigned bits can hold; one of the bad cases below uses the next
    // number, 4294967296, to step out of range.
    record.seed = 4294967295u;
    record.level = 2;
    record.levelName = "Snow01";
    record.location = "locations/snow.json";
    record.difficulty = "Hard";
    record.skill = "weak";
    record.winner = "RivalGreta";
    record.victory = false;
    // Needs its full run of digits to read back as the same double, so a writer that rounds would
    // fail the comparison.
    record.raceTime = 63.800003327429295;
    record.playerHits = 40;
    record.perfectHits = 3;
    record.racers = {{"Player", 3, 0.5f}, {"RivalBjorn", 2, 0.9940351247787476}, {"RivalGreta", 1, 1.0}};
    record.rivalPatterns = {"patterns/rival_easy.json", "patterns/rival_aggressive.json"};
    record.frames = 4127;
    return record;
}

TEST(RaceRecordTest, ALineReadsBackToTheSameRecordAndTheSameBytes) {
    const RaceRecord record = Sample();
    const std::string line = record.ToJson();
    // Records are stored one per line, so a line break inside one would split it in two.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_TRUE(line.starts_with(R"({"race":7,"seed":4294967295,"level":2,"level_name":"Snow01",)")) << line;
    std::string error;
    const auto read = RaceRecord::FromJson(line, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, record);
    EXPECT_EQ(read->ToJson(), line);
}

TEST(RaceRecordTest, ALineThatIsNotARecordNamesWhatIsWrong) {
    const std::string line = Sample().ToJson();
    // `from` must occur in the line exactly as ToJson writes it. Otherwise find gives npos and
    // replace throws std::out_of_range, which shows that a case no longer fits the format.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string edited = line;
        edited.replace(edited.find(from), from.size(), to);
        return edited;
    };
    struct Case {
        std::string line;
        std::string error;
    };
    // Apart from the first two, each case keeps the text valid JSON, so the complaint is about a
    // field and not the syntax. The last one moves the real list to an extra key "x" for that
    // reason.
    const std::vector<Case> cases{
        {line.substr(0, line.size() / 2), "not a JSON object"},
        {"[1,2]", "not a JSON object"},
        {replaced(R"("frames":4127)", R"("frame":4127)"), R"(no "frames")"},
        {replaced(R"("race":7)", R"("race":"7")"), R"("race" is not a whole number in range)"},
        {replaced(R"("seed":4294967295)", R"("seed":4294967296)"),
         R"("seed" is not a whole number in range)"},
        {replaced(R"("seed":4294967295)", R"("seed":-1)"), R"("seed" is not a whole number in range)"},
        {replaced(R"("victory":false)", R"("victory":0)"), R"("victory" is not true or false)"},
        {replaced(R"("race_time":63.800003327429295)", R"("race_time":"fast")"),
         R"("race_time" is not a number)"},
        {replaced(R"("place":3)", R"("place":3.5)"), R"(a racer: "place" is not a whole number in range)"},
        {replaced(R"("racers":[)", R"("racers":"none","x":[)"), R"("racers" is not a list)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(RaceRecord::FromJson(c.line, error)) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
}

} // namespace
