#include "engine/platform/key_value_store.h"
#include "game/level/levels_manager.h"

#include "sim_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using SimTest::FreshFolder;
using SimTest::ShippedContent;

// Starts `lumberlane arguments...` with its output thrown away; returns its process id.
pid_t Start(const std::vector<std::string>& arguments) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> argv{const_cast<char*>(SimTest::Program.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(SimTest::Program.c_str(), argv.data());
        ::_exit(127);
    }
    return pid;
}

// The data folder's files as the next start of the game finds them: the saved values parse as the game's
// counters, and the analytics file is whole JSON lines only.
void ExpectIntact(const std::filesystem::path& data, const std::string& when) {
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        // A kill between writing and renaming a commit leaves its temporary file; the committed one stands.
        EXPECT_TRUE(name == "default.kv.json" || name == "analytics.jsonl" || name == "default.kv.json.tmp")
            << when << ": left " << name;
    }
    const Engine::KeyValueStore store(data);
    for (const std::string_view key :
         {Level::LevelsManager::LevelKey, Level::LevelsManager::TotalGamesCountKey}) {
        if (const auto value = store.Get(key)) {
            EXPECT_NO_THROW(static_cast<void>(std::stoi(*value))) << when << ": " << key << " = " << *value;
        }
    }
    const std::string analytics = TestSupport::ReadWholeFile(data / "analytics.jsonl");
    EXPECT_TRUE(analytics.empty() || analytics.back() == '\n') << when << ": the last line is cut";
    for (const std::string& line : TestSupport::Lines(analytics)) {
        EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << when << ": " << line;
    }
}

TEST(KillTest, TheDataFolderSurvivesAKillAtAnyMoment) {
    const std::filesystem::path data = FreshFolder("killed") / "data";
    const std::vector<std::vector<std::string>> runs{
        {"sim", "--races", "40", "--content", ShippedContent(), "--data-dir", data.string()},
        {"sim", "--races", "40", "--level", "2", "--jobs", "2", "--content", ShippedContent(), "--data-dir",
         data.string()},
    };
    // Kills at moments spread over loading, racing and saving; the same moments on every run of the test.
    for (int kill = 0; kill < 16; ++kill) {
        const pid_t pid = Start(runs[static_cast<size_t>(kill) % runs.size()]);
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + 37 * kill));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The killed run's workers notice when they next write to it.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (std::filesystem::exists(data)) {
            ExpectIntact(data, "after kill " + std::to_string(kill + 1));
        }
    }
    // And the game plays on from what is there.
    const auto after = SimTest::Lumberlane(
        {"sim", "--races", "1", "--quiet", "--content", ShippedContent(), "--data-dir", data.string()});
    EXPECT_EQ(after.status, 0);
    EXPECT_EQ(after.err, "");
    ExpectIntact(data, "after a whole run");
    EXPECT_TRUE(std::filesystem::exists(data / "analytics.jsonl"));
}

} // namespace
