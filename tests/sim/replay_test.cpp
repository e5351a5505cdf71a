/*
 * Checks that a race recorded by `sim --record` can be played again from its input, and that a
 * damaged or unsuitable recording is refused. Most tests make a real recording through Record,
 * then run `replay` on it or on a changed copy and look at the status and text. Exit status 1
 * covers both a replay that differs, reported on stdout, and a file that is refused, reported on
 * stderr. The last test fills a recording by hand and checks its text form without running the
 * program.
 */
#include "apps/lumberlane/sim/race_recording.h"

#include "sim_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Lumberlane::RaceRecording;
using SimTest::FreshFolder;
using SimTest::Lumberlane;
using SimTest::ShippedContent;
using TestSupport::Lines;
using TestSupport::ReadWholeFile;

// Records races of level `level` into `file` (one race) or file-<race> (more).
void Record(const std::filesystem::path& folder, const std::filesystem::path& file, int races,
            const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments{"sim",
                                       "--level",
                                       "1",
                                       "--races",
                                       std::to_string(races),
                                       "--seed",
                                       "21",
                                       "--record",
                                       file.string(),
                                       "--content",
                                       ShippedContent(),
                                       "--data-dir",
                                       (folder / "data").string(),
                                       "--quiet"};
    // Extra arguments follow the fixed ones, so a test can add options such as --jobs without
    // repeating the rest.
    arguments.insert(arguments.end(), more.begin(), more.end());
    const auto run = Lumberlane(arguments);
    // A failed ASSERT leaves this helper but not the test that called it, which goes on and fails
    // at its next use of the file.
    ASSERT_EQ(run.status, 0) << run.err;
}

TEST(ReplayTest, ARecordedRacePlaysAgainFromItsInputToTheSameEnd) {
    const std::filesystem::path folder = FreshFolder("replay-matches");
    // Two races make the program number the files, race-1 and race-2. Two jobs let the recordings
    // come from parallel workers.
    Record(folder, folder / "race.replay", 2, {"--jobs", "2"});
    for (const std::string name : {"race-1.replay", "race-2.replay"}) {
        const auto run = Lumberlane({"replay", (folder / name).string(), "--content", ShippedContent()});
        EXPECT_EQ(run.status, 0) << name << "\n" << run.err;
        EXPECT_EQ(run.out, "replay matches\n") << name;
        EXPECT_EQ(run.err, "") << name;
    }
    std::string error;
    const auto recording = RaceRecording::Read(folder / "race-2.replay", error);
    ASSERT_TRUE(recording) << error;
    // The second file is read to show that it carries its own race number and not that of the
    // first race.
    EXPECT_EQ(recording->race, 2);
    EXPECT_EQ(recording->level, 1);
    EXPECT_EQ(recording->savedValues.at("LevelKey"), "1");
    EXPECT_FALSE(recording->input.empty());
    // A state digest for every whole second of the cycle.
    EXPECT_EQ(recording->seconds.size(), recording->frames / 60);
    // Rules out a recording in which the player never hit anything, whose replay would match
    // without proving much.
    EXPECT_GT(recording->outcome.hits, 0u);
}

TEST(ReplayTest, OtherInputLeavesTheRecordedGameAndTheReplaySaysWhere) {
    const std::filesystem::path folder = FreshFolder("replay-differs");
    Record(folder, folder / "race.replay", 1);
    std::string error;
    auto recording = RaceRecording::Read(folder / "race.replay", error);
    ASSERT_TRUE(recording) << error;
    // The same file, checksum and all, with the input of the middle of the race held back half a second.
    const size_t middle = recording->input.size() / 2;
    // Every entry from the middle to the end moves by the same 30 frames, half a second at 60
    // frames a second, so the entries stay in frame order.
    for (size_t i = middle; i < recording->input.size(); ++i) {
        recording->input[i].frame += 30;
    }
    // Writing through RaceRecording gives the changed input a matching checksum, so the replay
    // gets as far as playing it and is not turned away as an edited file.
    ASSERT_TRUE(recording->Write(folder / "late.replay", error)) << error;
    const auto run = Lumberlane({"replay", (folder / "late.replay").string(), "--content", ShippedContent()});
    EXPECT_EQ(run.status, 1);
    ASSERT_FALSE(run.out.empty());
    EXPECT_TRUE(
        Lines(run.out).front().starts_with("replay differs: the game's state first differs at second "))
        << run.out;
    // Skips the 7 characters of "second "; stoi then reads the digits and stops at the first
    // character that is not one.
    const int second = std::stoi(run.out.substr(run.out.find("second ") + 7));
    // The state cannot differ before the first moved input. Its frame already includes the 30
    // added above, so one second is taken off: an input moved from frame 630 to 660 gives 660 / 60
    // - 1 = 10, the second it was first in.
    EXPECT_GE(second, static_cast<int>(recording->input[middle].frame / 60) - 1) << run.out;
}

TEST(ReplayTest, AnEditedCutOrForeignFileIsOneClearLine) {
    const std::filesystem::path folder = FreshFolder("replay-refused");
    Record(folder, folder / "race.replay", 1);
    const std::string text = ReadWholeFile(folder / "race.replay");
    std::string edited = text;
    // 9 is the length of "state":" with its quotes and colon, so this is the position of the first
    // character of the digest.
    const size_t state = edited.find("\"state\":\"") + 9;
    // Picks a character that is sure to differ from the old one, so the edit is never a no-op, and
    // keeps the length of the file.
    edited[state] = edited[state] == '0' ? '1' : '0';

    // The same content with one file changed.
    const std::filesystem::path otherContent = folder / "content";
    std::filesystem::copy(ShippedContent(), otherContent, std::filesystem::copy_options::recursive);
    // A newline after the JSON changes the file's bytes but none of its values, and the replay is
    // still expected to refuse this content.
    std::ofstream(otherContent / "settings" / "physics.json", std::ios::app) << "\n";

    struct Case {
        std::string name;
        std::string text;
        std::string content;
        std::string message;
    };
    // The two cuts differ on purpose: half the text loses the checksum line altogether, while
    // taking 5 characters off the end leaves a line that is recognised but no longer matches.
    const std::vector<Case> cases{
        {"cut.replay", text.substr(0, text.size() / 2), ShippedContent(), "it has no checksum line"},
        {"cut-at-end.replay", text.substr(0, text.size() - 5), ShippedContent(), "checksum does not match"},
        {"edited.replay", edited, ShippedContent(), "checksum does not match"},
        {"empty.replay", "", ShippedContent(), "it has no checksum line"},
        {"notes.replay", "race notes\n{\"checksum\":\"0\"}\n", ShippedContent(), "checksum does not match"},
        {"race.replay", text, otherContent.string(), "recorded on other content"},
    };
    for (const Case& c : cases) {
        // This case uses the file Record wrote, untouched; what differs is the content folder it
        // is played on.
        if (c.name != "race.replay") {
            std::ofstream(folder / c.name, std::ios::binary) << c.text;
        }
        const auto run = Lumberlane({"replay", (folder / c.name).string(), "--content", c.content});
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        // Fatal, so that a wrong number of lines is printed once with the whole error text before
        // the message itself is examined.
        ASSERT_EQ(Lines(run.err).size(), 1u) << c.name << "\n" << run.err;
        EXPECT_TRUE(run.err.starts_with("lumberlane replay: " + (folder / c.name).string() + ": "))
            << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << "\n" << run.err;
    }
    const auto missing = Lumberlane({"replay", (folder / "none.replay").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no replay file"), std::string::npos) << missing.err;
}

TEST(ReplayTest, TheTextReadsBackToTheSameRecording) {
    RaceRecording recording;
    recording.program = "0.1.0";
    recording.contentDigest = "00ff";
    recording.seed = 7;
    recording.skill = "weak";
    recording.level = 2;
    // Holds JSON inside a string, so its quotes have to be escaped on writing and restored on
    // reading.
    recording.settings = R"({"frame_seconds":0.5})";
    recording.savedValues = {{"LevelKey", "2"}};
    recording.frameSeconds = 1.0f / 30.0f;
    // 90 frames of 1/30 second last 3 seconds, which agrees with the three digests in `seconds`.
    recording.frames = 90;
    using Entry = Engine::InputEvents::Entry;
    using Kind = Engine::InputEvents::Kind;
    // The numbers are chosen to strain the text form: very small, very large, negative, and
    // fractions such as 0.1f and -0.3f that binary floats cannot hold exactly.
    recording.input = {
        {3,
         {Entry::Pointer(Kind::PointerDown, {0.1f, 1e-7f}),
          Entry::ForKey(Kind::KeyDown, Engine::Key::Space)}},
        {40, {Entry::ForAxis("Horizontal", -0.3f), Entry::Pointer(Kind::PointerUp, {-5, 3e9f})}}};
    recording.seconds = {"a", "b", "c"};
    recording.outcome = {"RivalBjorn", {"RivalBjorn", "Player"}, 12, 3, "beef"};
    std::string error;
    const auto read = RaceRecording::FromText(recording.ToText(), error);
    ASSERT_TRUE(read) << error;
    // Equal text alone could hide a loss, since a value rounded on the first writing would be
    // written the same way again. The checks below therefore compare values with the originals.
    EXPECT_EQ(read->ToText(), recording.ToText());
    ASSERT_EQ(read->input.size(), 2u);
    EXPECT_EQ(read->input[0].entries[0].position.y, 1e-7f);
    EXPECT_EQ(read->input[0].entries[1].key, Engine::Key::Space);
    EXPECT_EQ(read->input[1].entries[0].value, -0.3f);
    EXPECT_EQ(read->frameSeconds, 1.0f / 30.0f);
    EXPECT_EQ(read->outcome, recording.outcome);
}

} // namespace
