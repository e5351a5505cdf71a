/*
 * Calls the sim command's entry inside the test process with invented argument lists, then
 * compares the exit status and the exact text on stderr. A bad command line must end with 2, a
 * content folder that does not exist with 1.
 */
#include "apps/lumberlane/sim/sim_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs `lumberlane sim ...` through the command's entry; the exit status and what went to stderr.
std::pair<int, std::string> RunCommand(std::vector<std::string> arguments) {
    // The program's name takes argv[0], as in a real main, which puts "sim" at argv[1].
    arguments.insert(arguments.begin(), "lumberlane");
    // These pointers lead into the strings of arguments, so the vector must not grow or change
    // once they are taken.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    ::testing::internal::CaptureStderr();
    const int status = Lumberlane::RunSim(static_cast<int>(argv.size()), argv.data());
    return {status, ::testing::internal::GetCapturedStderr()};
}

TEST(SimCommandTest, BadUsageExitsWithTwoAndOneLineNamingTheOption) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // 4294967296 is one more than a 32-bit unsigned number can hold, and "3x" starts with a valid
    // number. A --data-dir at the end of the line and one followed by an empty string get
    // different messages.
    const std::vector<Case> cases{
        {{"sim", "--races", "0"}, "lumberlane sim: --races needs a whole number of at least 1, not '0'\n"},
        {{"sim", "--races", "3x"}, "lumberlane sim: --races needs a whole number of at least 1, not '3x'\n"},
        {{"sim", "--races", "99999999999"},
         "lumberlane sim: --races needs a whole number of at least 1, not '99999999999'\n"},
        {{"sim", "--seed", "-1"},
         "lumberlane sim: --seed needs a whole number from 0 to 4294967295, not '-1'\n"},
        {{"sim", "--seed", "4294967296"},
         "lumberlane sim: --seed needs a whole number from 0 to 4294967295, not '4294967296'\n"},
        {{"sim", "--skill", "expert"},
         "lumberlane sim: --skill must be idle, weak, median or skilled, not 'expert'\n"},
        {{"sim", "--data-dir"}, "lumberlane sim: --data-dir needs a value\n"},
        {{"sim", "--data-dir", ""}, "lumberlane sim: --data-dir needs a folder\n"},
        {{"sim", "--laps", "2"}, "lumberlane sim: unknown option '--laps'\n"},
        {{"sim", "3"}, "lumberlane sim: unknown option '3'\n"},
    };
    for (const Case& c : cases) {
        const auto [status, errors] = RunCommand(c.arguments);
        EXPECT_EQ(status, 2) << c.arguments.back();
        EXPECT_EQ(errors, c.message);
    }
}

TEST(SimCommandTest, AMissingContentFolderIsOneErrorAndNoRace) {
    // The data folder lies under the test's temp folder, which leaves the content folder as the
    // one thing to complain about.
    const auto [status, errors] = RunCommand(
        {"sim", "--content", "/nonexistent/content", "--data-dir", ::testing::TempDir() + "sim-no-content"});
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors, "lumberlane sim: no content folder '/nonexistent/content'\n");
}

} // namespace
