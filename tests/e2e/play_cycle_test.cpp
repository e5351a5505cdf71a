#include "apps/lumberlane/sim/race_simulator.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/recording_vibrator_bridge.h"
#include "game/level/levels_manager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Lumberlane::RaceReport;
using Lumberlane::RaceSimulator;
using States::State;

// A data folder of its own, empty at the start; the process id keeps it apart from the same test run at
// the same time by another build on the machine.
std::filesystem::path FreshDataFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("lumberlane-e2e-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

RaceSimulator::Setup SetupFor(const std::filesystem::path& folder, uint32_t seed) {
    RaceSimulator::Setup setup;
    setup.contentFolder = std::filesystem::path(LUMBERLANE_SOURCE_DIR) / "content";
    setup.dataFolder = folder;
    setup.seed = seed;
    // A starting value: tests can replace it in the setup or through SetSkill before a race.
    setup.skill = Engine::BotSkill::Skilled();
    return setup;
}

// The saved counter as the next start of the game will read it: from the file, through a store of its own.
int Saved(const std::filesystem::path& folder, std::string_view key) {
    const Engine::KeyValueStore store(folder);
    const std::optional<std::string> text = store.Get(key);
    // -1 marks a key with no entry and cannot match the counters expected here, which are at least
    // 1. Text that does not start with a number makes stoi throw.
    return text ? std::stoi(*text) : -1;
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as written, so two files can be compared exactly. A file that
    // cannot be opened gives an empty string.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// "level_start" and "level_finish:<result>" for each line of the analytics file.
std::vector<std::string> AnalyticsEvents(const std::filesystem::path& folder) {
    std::vector<std::string> events;
    std::istringstream lines(ReadFile(folder / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        // Each line must be a JSON object of its own; a malformed line throws, so it cannot be
        // dropped unnoticed.
        const nlohmann::json event = nlohmann::json::parse(line);
        std::string name = event.at("event").get<std::string>();
        if (name == "level_finish") {
            name += ":" + event.at("params").at("result").get<std::string>();
        }
        // Other events keep their plain names, so an unexpected one breaks the comparison of the
        // whole list.
        events.push_back(name);
    }
    return events;
}

// One race of the first test: the skill to play with and the outcome it must lead to. The name
// only labels failure messages.
struct Expected {
    const char* name;
    Engine::BotSkill skill;
    bool victory;
    State result;
};

TEST(PlayCycleTest, AWinALossStandingStillAndAWinFromAFreshDataFolder) {
    const std::filesystem::path folder = FreshDataFolder("cycle");
    const std::vector<Expected> cycles{
        {"first win", Engine::BotSkill::Skilled(), true, State::Complete},
        {"loss standing still", Engine::BotSkill::Idle(), false, State::GameOver},
        {"second win", Engine::BotSkill::Skilled(), true, State::Complete},
    };
    std::vector<RaceReport> reports;
    {
        std::string error;
        auto simulator = RaceSimulator::Start(SetupFor(folder, 5), error);
        // ASSERT ends the test here, because the code below dereferences the pointer.
        ASSERT_NE(simulator, nullptr) << error;
        // Off the phone the game vibrates a recording bridge.
        auto* vibrator =
            dynamic_cast<Engine::RecordingVibratorBridge*>(&Engine::PlatformServices::Vibrator());
        ASSERT_NE(vibrator, nullptr);
        // The level counter expected on disk: a win adds one and a loss leaves it, so the three
        // races should save 2, 2 and 3.
        int levelCounter = 1;
        for (size_t i = 0; i < cycles.size(); ++i) {
            const Expected& cycle = cycles[i];
            simulator->SetSkill(cycle.skill);
            // Cleared before each race, so the pulses counted below belong to that race alone.
            vibrator->ClearCalls();
            const auto report = simulator->PlayCycle(error);
            ASSERT_TRUE(report.has_value()) << cycle.name << ": " << error;
            size_t pulses = 0;
            for (const auto& call : vibrator->Calls()) {
                pulses += call.method == "vibrate" ? 1 : 0;
            }
            // Compares the full sequence, so a skipped, repeated or extra state fails. Only the
            // fourth state differs between a win and a loss.
            EXPECT_EQ(report->states, (std::vector<State>{State::MenuToGameTransition, State::Game,
                                                          State::ShowWinner, cycle.result, State::Menu}))
                << cycle.name;
            EXPECT_EQ(report->victory, cycle.victory) << cycle.name;
            // Checks both directions: a win must name Player as the winner and a loss must not.
            EXPECT_EQ(report->winner == "Player", cycle.victory)
                << cycle.name << ": winner " << report->winner;
            EXPECT_TRUE(report->fadeShown) << cycle.name;
            EXPECT_GT(report->raceSeconds, 0.0) << cycle.name;
            if (cycle.victory) {
                EXPECT_GT(report->playerHits, 0) << cycle.name;
                EXPECT_GT(report->perfectHits, 0) << cycle.name << ": a skilled bot lands perfect hits";
                // Each hit of the player is felt, and so are the felled trees and the win.
                EXPECT_GT(pulses, static_cast<size_t>(report->playerHits)) << cycle.name;
                ++levelCounter;
                // Keeps the remainder below from dividing by zero.
                ASSERT_GT(report->totalLevels, 0) << cycle.name;
                // Levels count from 1 and wrap: with 10 in all, level 3 leads to 4, and level 10
                // gives 10 % 10 + 1 = 1.
                EXPECT_EQ(report->nextLevel, report->level % report->totalLevels + 1)
                    << cycle.name << ": the next level of the catalogue is offered";
            } else {
                EXPECT_EQ(report->playerHits, 0) << cycle.name << ": a bot that stands still chops nothing";
                EXPECT_EQ(pulses, 0u) << cycle.name << ": a race lost standing still is not felt";
                EXPECT_EQ(report->nextLevel, report->level)
                    << cycle.name << ": the same level is offered again";
            }
            if (i > 0) {
                EXPECT_EQ(report->level, reports.back().nextLevel)
                    << cycle.name << ": the menu's level is raced";
            }
            // Every write is on disk at once: the counters can be read back while the game still runs.
            EXPECT_EQ(Saved(folder, Level::LevelsManager::LevelKey), levelCounter) << cycle.name;
            EXPECT_EQ(Saved(folder, Level::LevelsManager::TotalGamesCountKey), static_cast<int>(i) + 1)
                << cycle.name;
            // Added last, so that reports.back() above is still the previous race.
            reports.push_back(*report);
        }
        // Read while the game still runs: each event is sent as it is reported, and the teardown may add
        // a "Leave" of its own.
        EXPECT_EQ(AnalyticsEvents(folder),
                  (std::vector<std::string>{"level_start", "level_finish:Win", "level_start",
                                            "level_finish:Lose", "level_start", "level_finish:Win"}));
    }
}

TEST(PlayCycleTest, ASkilledBotLandsFarMorePerfectHitsThanAWeakOne) {
    const auto perfectShare = [](const std::string& name, Engine::BotSkill skill) {
        std::string error;
        RaceSimulator::Setup setup = SetupFor(FreshDataFolder(name), 11);
        setup.skill = skill;
        auto simulator = RaceSimulator::Start(setup, error);
        EXPECT_NE(simulator, nullptr) << error;
        if (simulator == nullptr) {
            return 0.0;
        }
        const auto report = simulator->PlayCycle(error);
        EXPECT_TRUE(report.has_value()) << error;
        // A weak player may lose the first level; a skilled one wins it.
        EXPECT_TRUE(report && (report->victory || name == "weak")) << name;
        return report && report->playerHits > 0 ? double(report->perfectHits) / report->playerHits : 0.0;
    };
    const double skilled = perfectShare("skilled", Engine::BotSkill::Skilled());
    const double weak = perfectShare("weak", Engine::BotSkill::Weak());
    EXPECT_GT(skilled, 0.3);
    // The first level is mostly birches, where even a perfect hit saves few swings and the circle moves
    // seldom: the gap is narrower there than on the oak levels.
    EXPECT_LT(weak, skilled * 0.6) << "skilled " << skilled << ", weak " << weak;
}

TEST(PlayCycleTest, TheSameSeedPlaysTheSameRaceAndWritesTheSameLines) {
    // Returns the formatted report lines of two races, paired with the raw analytics text.
    const auto play = [](const std::string& name, uint32_t seed) {
        const std::filesystem::path folder = FreshDataFolder(name);
        std::string error;
        std::string lines;
        {
            auto simulator = RaceSimulator::Start(SetupFor(folder, seed), error);
            EXPECT_NE(simulator, nullptr) << error;
            if (simulator == nullptr) {
                return std::make_pair(lines, std::string());
            }
            simulator->SetSkill(Engine::BotSkill::Median());
            // The second race follows on in the same simulator, so the comparison also covers what
            // the first race leaves behind.
            for (int race = 1; race <= 2; ++race) {
                const auto report = simulator->PlayCycle(error);
                EXPECT_TRUE(report.has_value()) << error;
                if (report) {
                    lines += Lumberlane::FormatRaceLine(race, *report) + "\n";
                }
            }
        }
        // Read after the inner block has destroyed the simulator, so events written during
        // teardown are compared too.
        return std::make_pair(lines, ReadFile(folder / "analytics.jsonl"));
    };
    // Separate folders keep the saved data of the first run away from the second, leaving the seed
    // as their common input.
    const auto first = play("seed-a", 21);
    const auto again = play("seed-b", 21);
    // Two empty results would compare equal, so the output must first be shown to exist.
    EXPECT_FALSE(first.first.empty());
    EXPECT_FALSE(first.second.empty());
    EXPECT_EQ(first.first, again.first);
    EXPECT_EQ(first.second, again.second);
}

} // namespace
