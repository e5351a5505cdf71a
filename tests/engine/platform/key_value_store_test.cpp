/*
 * Runs a string-to-string store against real files, one JSON file per profile name. The round-trip
 * tests write through one store and then open another on the same folder, so the comparison is
 * with what reached the disk and not with what the first store still holds. A store loads its file
 * while it is being constructed, so tests about damaged or unreadable files prepare the disk first
 * and look at the log right after the constructor. The log counts as part of the result: the tests
 * check how many lines appear, at what level, and what they name.
 */
#include "engine/platform/atomic_file.h"
#include "engine/platform/key_value_store.h"

#include "support/log_capture.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Engine::KeyValueStore;
using PlatformTests::ReadFile;
using PlatformTests::TempFolder;
using PlatformTests::WriteFile;

// The label goes into failure messages only. Key and value are std::string and not char pointers
// so that they can hold NUL bytes and long generated text.
struct StoredKind {
    const char* label;
    std::string key;
    std::string value;
};

TEST(KeyValueStore, EveryKindOfTextSurvivesAReopen) {
    // The explicit length of 11 keeps the text from ending at its first NUL. It covers the ten
    // characters written and the literal's own terminator, so the value has one NUL inside and one
    // at its end. The two long rows sit exactly on the limits, which are therefore inclusive.
    const std::vector<StoredKind> kinds = {
        {"decimal", "LevelKey", "14"},
        {"negative decimal", "LevelsLoopKey", "-3"},
        {"record JSON", "Info", R"({"SoundOn":true,"MusicOn":false,"TapticOn":true})"},
        {"empty text", "Cleared", ""},
        {"quotes, escapes, newlines, NUL", "Odd", std::string("a\"b\\c\n\td\0e", 11)},
        {"non-ASCII", "Name", "Hölzfäller – 木"},
        {"value at the size limit", "Big", std::string(KeyValueStore::MaxValueBytes, 'v')},
        {"key at the size limit", std::string(KeyValueStore::MaxKeyBytes, 'k'), "x"},
    };
    TempFolder folder;
    // Created ahead of the first store so that it covers the writes as well as the reopening; a
    // line logged by either fails the last check.
    TestSupport::LogCapture log;
    {
        // The inner scope destroys this store before the folder is opened again, so the second one
        // can learn the values only from the file.
        KeyValueStore store(folder.Path());
        for (const auto& kind : kinds) {
            EXPECT_TRUE(store.Set(kind.key, kind.value)) << kind.label;
        }
    }
    KeyValueStore reopened(folder.Path());
    // This equality relies on the keys in the table being distinct. A new row that repeats a key
    // would overwrite the earlier one and make the count one lower than the table.
    EXPECT_EQ(reopened.Count(), kinds.size());
    for (const auto& kind : kinds) {
        EXPECT_TRUE(reopened.Has(kind.key)) << kind.label;
        EXPECT_EQ(reopened.Get(kind.key), kind.value) << kind.label;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(KeyValueStore, GetFallsBackOnlyForAbsentKeysAndDeleteIsCommitted) {
    TempFolder folder;
    {
        KeyValueStore store(folder.Path());
        EXPECT_EQ(store.Get("LevelKey"), std::nullopt);
        // The fallback is returned but not stored: the final count of 1 covers just the key that
        // was set and kept.
        EXPECT_EQ(store.Get("LevelKey", "1"), "1");
        ASSERT_TRUE(store.Set("LevelKey", "7"));
        ASSERT_TRUE(store.Set("Empty", ""));
        EXPECT_EQ(store.Get("LevelKey", "1"), "7");
        EXPECT_EQ(store.Get("Empty", "fallback"), "") << "an empty value is present, not absent";
        // Overwrites a value that was already committed, so the reopened store must show 8 and not
        // 7.
        ASSERT_TRUE(store.Set("LevelKey", "8"));
        ASSERT_TRUE(store.Delete("Empty"));
        // Deleting an absent key succeeds, so a caller need not ask Has first.
        EXPECT_TRUE(store.Delete("NeverThere"));
        EXPECT_FALSE(store.Has("Empty"));
    }
    KeyValueStore reopened(folder.Path());
    EXPECT_EQ(reopened.Get("LevelKey"), "8");
    EXPECT_FALSE(reopened.Has("Empty"));
    EXPECT_EQ(reopened.Count(), 1u);
}

TEST(KeyValueStore, CreatesTheDataFolderOnTheFirstWriteAndKeepsProfilesApart) {
    TempFolder temp;
    const auto folder = temp.Path() / "nested" / "data";
    // Both stores are opened on the same folder while neither level of it exists; they differ by
    // profile name alone, and that name becomes the first part of the file name.
    KeyValueStore main(folder);
    KeyValueStore other(folder, "second_player");
    EXPECT_FALSE(std::filesystem::exists(folder)) << "opening creates nothing";

    // The first write has to create two levels, "nested" and "data".
    ASSERT_TRUE(main.Set("LevelKey", "2"));
    ASSERT_TRUE(other.Set("LevelKey", "9"));
    EXPECT_EQ(main.FilePath(), folder / "default.kv.json");
    EXPECT_EQ(other.FilePath(), folder / "second_player.kv.json");
    // A commit goes through a temporary path beside the real file, and nothing may remain there
    // once Set has succeeded.
    EXPECT_FALSE(std::filesystem::exists(Engine::AtomicFile::TemporaryPathFor(main.FilePath())));
    // Opened while the first store is still alive, which shows that Set commits before it returns
    // and does not wait for the destructor.
    EXPECT_EQ(KeyValueStore(folder).Get("LevelKey"), "2");
    EXPECT_EQ(KeyValueStore(folder, "second_player").Get("LevelKey"), "9");
}

TEST(KeyValueStore, AProfileNameThatCouldLeaveTheFolderFallsBackToTheDefault) {
    TempFolder folder;
    // The names break different rules: path separators, emptiness, a length of 65 characters, and
    // a space. Such a name is replaced as a whole and not cleaned up, so the store opens the
    // default profile's file.
    for (const std::string& name :
         std::vector<std::string>{"../escape", "", "a/b", std::string(65, 'p'), "white space"}) {
        TestSupport::LogCapture log;
        KeyValueStore store(folder.Path(), name);
        EXPECT_EQ(store.FilePath(), folder.Path() / "default.kv.json") << name;
        // ASSERT and not EXPECT, because the next line indexes the first error and must not run on
        // an empty list.
        ASSERT_EQ(log.Errors().size(), 1u) << name;
        EXPECT_NE(log.Errors()[0].find("profile name"), std::string::npos);
    }
}

struct CorruptCase {
    const char* label;
    std::string content;
    std::string problem; // part of the warning
};

TEST(KeyValueStore, ACorruptFileIsKeptAsideWithOneWarningAndTheStoreStartsEmpty) {
    // The oversized row is one byte past the limit, and its expected text spells that limit out as
    // 65536, so changing MaxValueBytes means changing this row too. In the last row 0xC3 opens a
    // two-byte UTF-8 sequence, but 0x28 is not a continuation byte.
    const std::vector<CorruptCase> cases = {
        {"truncated JSON", R"({"LevelKey": "3)", "parse error"},
        {"empty file", "", "parse error"},
        {"not an object", R"(["LevelKey", "3"])", "expected a JSON object"},
        {"a number value", R"({"LevelKey": 3})", "\"LevelKey\" is number, expected a string"},
        {"an oversized value", "{\"Big\": \"" + std::string(KeyValueStore::MaxValueBytes + 1, 'x') + "\"}",
         "bytes long, more than 65536"},
        {"ill-formed UTF-8", "{\"Name\": \"\xC3\x28\"}", "UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        const auto file = folder.Path() / "default.kv.json";
        const auto kept = folder.Path() / "default.kv.json.corrupt";
        // Must come before the store is constructed, since that is when the file is read.
        WriteFile(file, c.content);

        TestSupport::LogCapture log;
        KeyValueStore store(folder.Path());
        ASSERT_EQ(log.Lines().size(), 1u);
        const auto& warning = log.Lines()[0];
        EXPECT_EQ(warning.level, Engine::LogLevel::Warning);
        EXPECT_NE(warning.text.find(file.string()), std::string::npos) << warning.text;
        EXPECT_NE(warning.text.find(c.problem), std::string::npos) << warning.text;
        // The warning names the kept copy as well as the original, so the log tells where the old
        // content went.
        EXPECT_NE(warning.text.find(kept.string()), std::string::npos) << warning.text;
        EXPECT_EQ(store.Count(), 0u);
        // The damaged file is moved and not copied, which leaves its path free for the next
        // commit.
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(ReadFile(kept), c.content);

        ASSERT_TRUE(store.Set("LevelKey", "4"));
        EXPECT_EQ(ReadFile(kept), c.content) << "the next write leaves the kept copy alone";
        // Drops the warning from the first opening, so the last check speaks only about opening
        // the file written after it.
        log.Clear();
        EXPECT_EQ(KeyValueStore(folder.Path()).Get("LevelKey"), "4");
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(KeyValueStore, ASecondCorruptFileDoesNotReplaceTheFirstKeptCopy) {
    TempFolder folder;
    const auto file = folder.Path() / "default.kv.json";
    // The store opened and closed on the next line moves this content to the ".corrupt" name, so
    // that name is already taken when the second damaged file turns up.
    WriteFile(file, "first garbage");
    { KeyValueStore store(folder.Path()); }
    WriteFile(file, "second garbage");
    // Starts after the first opening, whose warning would otherwise make the count 2.
    TestSupport::LogCapture log;
    KeyValueStore store(folder.Path());
    EXPECT_EQ(ReadFile(folder.Path() / "default.kv.json.corrupt"), "first garbage");
    EXPECT_EQ(ReadFile(folder.Path() / "default.kv.json.corrupt.2"), "second garbage");
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("default.kv.json.corrupt.2"), std::string::npos);
}

TEST(KeyValueStore, AFileThatCannotBeReadIsNeverOverwritten) {
    TempFolder folder;
    const auto file = folder.Path() / "default.kv.json";
    std::filesystem::create_directory(file); // readable by nobody as a file, whatever the user's rights
    // Gives the directory some content, so the check near the end can tell whether a write
    // replaced or emptied it.
    WriteFile(file / "inside", "keep me");

    TestSupport::LogCapture log;
    KeyValueStore store(folder.Path());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(file.string()), std::string::npos);
    // Failing to read is treated differently from reading bad content. Bad content is set aside
    // and the store goes on committing; here commits are switched off and the path is left as it
    // was.
    EXPECT_FALSE(store.CommitsEnabled());
    // False means "not committed", not "not stored": the value is still readable from memory
    // afterwards.
    EXPECT_FALSE(store.Set("LevelKey", "2"));
    EXPECT_EQ(store.Get("LevelKey"), "2") << "the session goes on with the value in memory";
    EXPECT_EQ(ReadFile(file / "inside"), "keep me");
    EXPECT_EQ(log.Errors().size(), 1u) << "one error for the session, not one per write";
}

struct RefusedWrite {
    const char* label;
    std::string key;
    std::string value;
    std::string named; // what the error must name
};

TEST(KeyValueStore, RefusedWritesAreLoggedByKeyAndKeepTheStoredValue) {
    // The long key is matched by its opening quote and first four letters, so the message is free
    // to shorten it. Two rows reuse "Info", the key that already has a value, to show that a
    // refused write leaves the old one in place.
    const std::vector<RefusedWrite> refused = {
        {"value one byte over", "Info", std::string(KeyValueStore::MaxValueBytes + 1, 'x'), "\"Info\""},
        {"key one byte over", std::string(KeyValueStore::MaxKeyBytes + 1, 'k'), "1", "\"kkkk"},
        {"empty key", "", "1", "key is empty"},
        {"ill-formed UTF-8 value", "Info", "\xFF\xFE", "\"Info\""},
    };
    TempFolder folder;
    KeyValueStore store(folder.Path());
    ASSERT_TRUE(store.Set("Info", "old"));
    const std::string fileBefore = ReadFile(store.FilePath());
    for (const auto& write : refused) {
        SCOPED_TRACE(write.label);
        TestSupport::LogCapture log;
        EXPECT_FALSE(store.Set(write.key, write.value));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(write.named), std::string::npos) << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find("refused"), std::string::npos) << log.Errors()[0];
        EXPECT_EQ(store.Get("Info"), "old");
        // A refused write does not reach memory either, unlike one that fails at the commit, whose
        // value stays readable.
        EXPECT_EQ(store.Count(), 1u);
    }
    EXPECT_EQ(ReadFile(store.FilePath()), fileBefore);
    EXPECT_EQ(KeyValueStore(folder.Path()).Get("Info"), "old");
}

TEST(KeyValueStore, AFailedCommitIsReportedAndWrittenByTheNextOneThatSucceeds) {
    TempFolder temp;
    const auto folder = temp.Path() / "data";
    // A regular file at this path makes it impossible to create the data folder, so the commit
    // fails.
    WriteFile(folder, "a file where the folder should be");
    KeyValueStore store(folder);
    {
        TestSupport::LogCapture log;
        EXPECT_FALSE(store.Set("LevelKey", "5"));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(folder.string()), std::string::npos);
    }
    EXPECT_EQ(store.Get("LevelKey"), "5");

    // Clears the obstacle, so the next commit can create the folder. Memory already holds "5" by
    // now, and the Set below passes the same text.
    std::filesystem::remove(folder);
    EXPECT_TRUE(store.Set("LevelKey", "5")) << "an unchanged value is still committed after a failure";
    EXPECT_EQ(KeyValueStore(folder).Get("LevelKey"), "5");
}

} // namespace
