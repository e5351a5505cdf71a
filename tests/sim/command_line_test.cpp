/*
 * Runs the program with whole command lines and checks what a calling script relies on: the exit
 * status and what lands on each output stream. Status 0 means success, 1 a failure while running
 * and 2 bad usage, and both kinds of error must fit on one line of the error stream. Tests that
 * run races give them fresh data folders, so no saved progress carries over from one run to
 * another.
 */
#include "sim_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using SimTest::FreshFolder;
using SimTest::Lumberlane;
using SimTest::ShippedContent;
using TestSupport::Lines;

TEST(CommandLineTest, BadUsageIsOneLineNamingTheCommandAndExitTwo) {
    const std::string data = FreshFolder("bad-usage").string();
    // Each row holds one mistake. The numbers include values at the edge: 4294967296 is 2^32, one
    // more than a 32-bit unsigned seed can hold, and shard "3/2" asks for a third part of two.
    const std::vector<std::vector<std::string>> cases{
        {"sim", "--races", "0"},
        {"sim", "--races", "-3"},
        {"sim", "--races", "3x"},
        {"sim", "--races", "99999999999"},
        {"sim", "--seed", "-1"},
        {"sim", "--seed", "4294967296"},
        {"sim", "--skill", "expert"},
        {"sim", "--data-dir"},
        {"sim", "--data-dir", ""},
        {"sim", "--laps", "2"},
        {"sim", "3"},
        {"sim", "--level", "0"},
        {"sim", "--level", "99"},
        {"sim", "--level", "1", "--shard", "0/2"},
        {"sim", "--level", "1", "--shard", "3/2"},
        {"sim", "--level", "1", "--shard", "1/0"},
        {"sim", "--level", "1", "--shard", "1-2"},
        {"sim", "--level", "1", "--shard", "1/2x"},
        {"sim", "--level", "1", "--jobs", "0"},
        {"sim", "--jobs", "2"},
        {"sim", "--shard", "1/2"},
        {"sim", "--record", "race.replay"},
        {"replay"},
        {"sim", "--log-level", "loud"},
        {"bench", "--races", "0"},
        {"validate", "a", "b"},
        {"fly"},
    };
    // Taken by value, since the loop appends to the list.
    for (std::vector<std::string> arguments : cases) {
        const std::string command = arguments.front();
        // Valid folders are added so that the row's own mistake is the one left to report. The
        // bare "--data-dir" row thus has another option right after it where its value should be.
        if (command == "sim") {
            arguments.insert(arguments.end(), {"--content", ShippedContent()});
            // Rows that test --data-dir itself keep it as written; a second one would hide the
            // mistake.
            if (std::find(arguments.begin(), arguments.end(), "--data-dir") == arguments.end()) {
                arguments.insert(arguments.end(), {"--data-dir", data});
            }
        }
        const auto run = Lumberlane(arguments);
        std::string shown;
        for (const std::string& argument : arguments) {
            shown += argument + " ";
        }
        EXPECT_EQ(run.status, 2) << shown << "\n" << run.err;
        EXPECT_EQ(Lines(run.err).size(), 1u) << shown << "\n" << run.err;
        // An unknown command cannot be named as the speaker, so for "fly" the line starts with the
        // program's name alone.
        const std::string prefix = command == "fly" ? "lumberlane: " : "lumberlane " + command + ": ";
        EXPECT_TRUE(run.err.starts_with(prefix)) << shown << "\n" << run.err;
        EXPECT_EQ(run.out, "") << shown;
    }
}

TEST(CommandLineTest, RunTimeFailuresAreOneLineAndExitOne) {
    const std::filesystem::path folder = FreshFolder("failures");
    // A data folder below a plain file cannot be made, whoever runs the test.
    const std::string plainFile = (folder / "plain").string();
    // The temporary stream is destroyed at the end of the statement, which writes and closes the
    // file before any run uses it.
    std::ofstream(plainFile) << "x";
    struct Case {
        std::vector<std::string> arguments;
        // A piece the error line must contain. For paths below the plain file its own path is
        // enough, being the start of the longer one.
        std::string names;
    };
    const std::vector<Case> cases{
        {{"sim", "--races", "1", "--content", "/nonexistent/content", "--data-dir", (folder / "d1").string()},
         "/nonexistent/content"},
        {{"sim", "--races", "1", "--content", ShippedContent(), "--data-dir", plainFile + "/data"},
         plainFile},
        {{"sim", "--races", "1", "--level", "1", "--content", ShippedContent(), "--data-dir",
          plainFile + "/data"},
         plainFile},
        {{"sim", "--races", "1", "--content", ShippedContent(), "--data-dir", (folder / "d2").string(),
          "--json", plainFile + "/records.json"},
         plainFile},
        {{"validate", "/nonexistent/content"}, "/nonexistent/content"},
        {{"bench", "--content", "/nonexistent/content"}, "/nonexistent/content"},
    };
    for (const Case& c : cases) {
        const auto run = Lumberlane(c.arguments);
        EXPECT_EQ(run.status, 1) << c.names << "\n" << run.err;
        // Fatal, so the first failure with a wrong number of lines ends the remaining cases too.
        ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.names), std::string::npos) << run.err;
    }
}

TEST(CommandLineTest, HelpWorksOnEveryCommand) {
    const auto top = Lumberlane({"--help"});
    EXPECT_EQ(top.status, 0);
    // Each command must be listed in the general help and also answer --help itself, with the
    // shared --log-level option in its text.
    for (const std::string command : {"sim", "replay", "play", "validate", "schema", "bench"}) {
        EXPECT_NE(top.out.find(command), std::string::npos) << command;
        const auto run = Lumberlane({command, "--help"});
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_EQ(run.err, "") << command;
        EXPECT_NE(run.out.find("--log-level"), std::string::npos) << command << "\n" << run.out;
    }
}

TEST(CommandLineTest, DebugLinesShowOnlyWhenAskedFor) {
    const std::filesystem::path data = FreshFolder("log-level");
    const std::vector<std::string> race{"sim", "--races", "1", "--content", ShippedContent()};
    auto arguments = race;
    // The two runs get separate data folders, so the second race does not start from what the
    // first one saved.
    arguments.insert(arguments.end(), {"--data-dir", (data / "quiet").string()});
    const auto quiet = Lumberlane(arguments);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
    arguments = race;
    arguments.insert(arguments.end(), {"--data-dir", (data / "debug").string(), "--log-level", "debug"});
    const auto debug = Lumberlane(arguments);
    EXPECT_EQ(debug.status, 0);
    EXPECT_NE(debug.err.find("[debug] audio mixer: "), std::string::npos) << debug.err;
    // Debug lines belong on the error stream. Equal output also needs both races to run alike,
    // though neither passes a seed.
    EXPECT_EQ(debug.out, quiet.out);
}

TEST(CommandLineTest, QuietPrintsNothingAndJsonHoldsOneLinePerRace) {
    const std::filesystem::path folder = FreshFolder("quiet-json");
    const auto run = Lumberlane({"sim", "--races", "2", "--quiet", "--json", (folder / "races.json").string(),
                                 "--content", ShippedContent(), "--data-dir", (folder / "data").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    // Two races give two lines, even though --quiet has silenced the normal output.
    EXPECT_EQ(Lines(TestSupport::ReadWholeFile(folder / "races.json")).size(), 2u);
}

} // namespace
