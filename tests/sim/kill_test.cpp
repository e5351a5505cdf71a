#include "engine/platform/atomic_file.h"
#include "engine/platform/key_value_store.h"
#include "game/level/levels_manager.h"

#include "sim_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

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

// Starts `lumberlane arguments...` with its output thrown away (stderr into `errors` when given); returns
// its process id.
pid_t Start(const std::vector<std::string>& arguments, const std::filesystem::path& errors = {}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(errors.empty() ? null : ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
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
// A kill in the middle of a commit may leave the store's temporary file beside it (the next commit
// replaces it); nothing else.
void ExpectIntact(const std::filesystem::path& data, const std::string& when, bool temporaryAllowed) {
    const std::string temporary =
        Engine::AtomicFile::TemporaryPathFor(data / "default.kv.json").filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "default.kv.json" || name == "analytics.jsonl" ||
                    (temporaryAllowed && name == temporary))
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
            ExpectIntact(data, "after kill " + std::to_string(kill + 1), true);
        }
    }
    // And the game plays on from what is there.
    const auto after = SimTest::Lumberlane(
        {"sim", "--races", "1", "--quiet", "--content", ShippedContent(), "--data-dir", data.string()});
    EXPECT_EQ(after.status, 0);
    EXPECT_EQ(after.err, "");
    ExpectIntact(data, "after a whole run", false);
    EXPECT_TRUE(std::filesystem::exists(data / "analytics.jsonl"));
}

// The processes `pid` has started, from /proc.
std::vector<pid_t> Children(pid_t pid) {
    std::vector<pid_t> children;
    std::istringstream list(TestSupport::ReadWholeFile("/proc/" + std::to_string(pid) + "/task/" +
                                                       std::to_string(pid) + "/children"));
    for (pid_t child; list >> child;) {
        children.push_back(child);
    }
    return children;
}

TEST(KillTest, AWorkerKilledMidRunFailsTheRunWithOneLine) {
    const std::filesystem::path folder = FreshFolder("worker-killed");
    const pid_t pid = Start({"sim", "--races", "400", "--level", "1", "--jobs", "2", "--content",
                             ShippedContent(), "--data-dir", (folder / "data").string()},
                            folder / "errors");
    std::vector<pid_t> workers;
    for (int wait = 0; wait < 500 && workers.size() < 2; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        workers = Children(pid);
    }
    ASSERT_EQ(workers.size(), 2u) << "the run did not start its workers";
    ASSERT_EQ(::kill(workers.front(), SIGKILL), 0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string errors = TestSupport::ReadWholeFile(folder / "errors");
    EXPECT_EQ(TestSupport::Lines(errors).size(), 1u) << errors;
    EXPECT_TRUE(
        errors.starts_with("lumberlane sim: a worker stopped before its races were played (killed by "))
        << errors;
    // The other worker is stopped with the run.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_NE(::kill(workers.back(), 0), 0);
}

} // namespace
