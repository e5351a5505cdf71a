/*
 * Checks that simulated races depend on their arguments and seed alone, not on how the work is
 * divided. Sim runs the program in a folder of its own and collects what it printed and wrote, and
 * the tests compare those texts byte for byte between repeated, parallel and sharded runs. The
 * last test calls RacesOfShard directly, without starting the program.
 */
#include "apps/lumberlane/sim/race_runner.h"

#include "sim_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using SimTest::FreshFolder;
using SimTest::Lumberlane;
using SimTest::ShippedContent;
using TestSupport::Lines;
using TestSupport::ReadWholeFile;

// What a run leaves: its stdout, its JSON records and its analytics lines.
struct RunOutput {
    std::string out;
    std::string records;
    std::string analytics;
};

// Names the run's folder after `name`, so two runs compared in one test need different names.
// FreshFolder empties the folder first, so nothing saved by an earlier run is carried into this
// one.
RunOutput Sim(const std::string& name, std::vector<std::string> arguments) {
    const std::filesystem::path folder = FreshFolder(name);
    arguments.insert(arguments.begin(), "sim");
    arguments.insert(arguments.end(),
                     {"--content", ShippedContent(), "--data-dir", (folder / "data").string(), "--json",
                      (folder / "races.json").string()});
    const auto run = Lumberlane(arguments);
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. After a
    // failed run the outputs are still read and returned.
    EXPECT_EQ(run.status, 0) << name << "\n" << run.err;
    EXPECT_EQ(run.err, "") << name;
    return {run.out, ReadWholeFile(folder / "races.json"),
            ReadWholeFile(folder / "data" / "analytics.jsonl")};
}

TEST(DeterminismTest, TwoRunsWithOneSeedWriteTheSameBytes) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--races", "3", "--seed", "11"},
          std::vector<std::string>{"--races", "3", "--seed", "11", "--level", "1", "--skill", "weak"}}) {
        const RunOutput first = Sim("twice-a", arguments);
        const RunOutput second = Sim("twice-b", arguments);
        // Together with the analytics check below, this keeps two runs that wrote nothing from
        // passing as equal.
        EXPECT_EQ(Lines(first.records).size(), 3u);
        EXPECT_FALSE(first.analytics.empty());
        EXPECT_EQ(first.out, second.out);
        EXPECT_EQ(first.records, second.records);
        EXPECT_EQ(first.analytics, second.analytics);
    }
}

TEST(DeterminismTest, WorkersAndShardsGiveTheRecordsOfOneSequentialRun) {
    const std::vector<std::string> sweep{"--races", "6", "--seed", "3", "--level", "2"};
    const RunOutput alone = Sim("sweep-alone", sweep);
    auto withJobs = sweep;
    withJobs.insert(withJobs.end(), {"--jobs", "4"});
    const RunOutput parallel = Sim("sweep-jobs", withJobs);
    EXPECT_EQ(parallel.out, alone.out);
    EXPECT_EQ(parallel.records, alone.records);
    EXPECT_EQ(parallel.analytics, alone.analytics);

    std::vector<std::string> shardLines;
    for (const std::string shard : {"1/2", "2/2"}) {
        auto sliced = sweep;
        sliced.insert(sliced.end(), {"--shard", shard, "--jobs", "2"});
        // The shard's first digit goes into the folder name, 1 for "1/2", because the slash would
        // otherwise make a nested path.
        const RunOutput part = Sim("sweep-shard-" + std::to_string(shard[0] - '0'), sliced);
        // Six races in two shards make three each.
        EXPECT_EQ(Lines(part.records).size(), 3u) << shard;
        for (const std::string& line : Lines(part.records)) {
            shardLines.push_back(line);
        }
    }
    // The lines were gathered shard by shard, while the single run lists its races in order.
    // Sorting goes by the parsed number, since comparing text would put race 10 before race 2.
    std::sort(shardLines.begin(), shardLines.end(), [](const std::string& a, const std::string& b) {
        return nlohmann::json::parse(a).at("race").get<int>() <
               nlohmann::json::parse(b).at("race").get<int>();
    });
    // Whole lines are compared, so a race must keep its number and seed from the full run when a
    // shard plays it.
    EXPECT_EQ(shardLines, Lines(alone.records));
}

TEST(DeterminismTest, ALevelRunPlaysTheLevelEveryRaceEachWithItsOwnSeed) {
    const RunOutput run = Sim("level-every-race", {"--races", "4", "--seed", "9", "--level", "2"});
    std::set<uint32_t> seeds;
    for (const std::string& line : Lines(run.records)) {
        const auto record = nlohmann::json::parse(line);
        EXPECT_EQ(record.at("level").get<int>(), 2) << line;
        const int race = record.at("race").get<int>();
        // The expected seed comes from the run's seed and the race's own number, so a race can be
        // played in any process and still get the same one.
        EXPECT_EQ(record.at("seed").get<uint32_t>(), Lumberlane::RaceSeed(9, race));
        seeds.insert(record.at("seed").get<uint32_t>());
        EXPECT_EQ(record.at("racers").size(), 3u);
        EXPECT_EQ(record.at("rival_patterns").size(), 2u);
    }
    // A set drops duplicates, so four entries mean that no two races shared a seed.
    EXPECT_EQ(seeds.size(), 4u);
}

TEST(DeterminismTest, ShardsSplitTheRacesWithoutGapOrOverlap) {
    // Covers a single shard, an uneven split (7 in 3), more shards than races (2 in 5, where some
    // shards get nothing) and exactly one race per shard.
    const std::vector<std::pair<int, int>> runs{{1, 1}, {7, 3}, {2, 5}, {10, 10}};
    for (const auto& [races, shards] : runs) {
        std::vector<int> seen;
        for (int shard = 1; shard <= shards; ++shard) {
            for (const int race : Lumberlane::RacesOfShard(races, shard, shards)) {
                seen.push_back(race);
            }
        }
        // Sorting leaves the order of races within a shard open. A race left out or given twice
        // still makes the list differ from 1 to `races`.
        std::sort(seen.begin(), seen.end());
        std::vector<int> all(static_cast<size_t>(races));
        for (int i = 0; i < races; ++i) {
            all[static_cast<size_t>(i)] = i + 1;
        }
        EXPECT_EQ(seen, all) << races << " races in " << shards << " shards";
    }
}

} // namespace
