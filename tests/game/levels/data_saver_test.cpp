/*
 * Exercises DataSaver, whose static functions keep integers, strings and whole records as text in
 * a key-value store, either plain or as hex. SavedStore provides the store and lets a test read
 * the raw text, plant text that does not parse, and reopen the store to see what was committed.
 * The recurring rule is that text which cannot be read gives the caller's default and a warning,
 * and plain reads are also checked to leave it stored. The store is one static setting for the
 * whole class.
 */
#include "log_capture.h"
#include "saved_store.h"

#include "game/level/data_saver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Haptic::Scripts {

// Shaped like the audio switches record that the game saves under "Info".
struct Info {
    bool SoundOn = true;
    bool VibrationOn = true;
    int Volume = 10;
    // The names and their order here fix the JSON text that the record tests compare.
    template <typename V> void Reflect(V& v) {
        v.Field("SoundOn", SoundOn);
        v.Field("VibrationOn", VibrationOn);
        v.Field("Volume", Volume);
    }
    bool operator==(const Info&) const = default;
};

} // namespace Haptic::Scripts

namespace {

using Haptic::Scripts::Info;
using LevelsTest::SavedStore;
using Services::DataSaver;
using Saved = std::optional<std::string>;

TEST(DataSaverEncoding, IsUppercaseHexOfTheBytesAndReadsBackInEitherCase) {
    // The encoding works on bytes and not on characters: H is 48, i is 69, the space is 20, and
    // the last letter takes two bytes in UTF-8, C3 and A9.
    EXPECT_EQ(DataSaver::Encrypt("Hi \xC3\xA9"), "486920C3A9");
    EXPECT_EQ(DataSaver::Encrypt(""), "");
    EXPECT_EQ(DataSaver::Decrypt("486920C3A9"), Saved("Hi \xC3\xA9"));
    EXPECT_EQ(DataSaver::Decrypt("486920c3a9"), Saved("Hi \xC3\xA9"));
    // In a raw literal the escape stays as six plain characters, so the text must come back with
    // the escape unchanged.
    const std::string json = R"({"LevelKey":"3","Name":"\u00e9"})";
    EXPECT_EQ(DataSaver::Decrypt(DataSaver::Encrypt(json)), Saved(json));
}

TEST(DataSaverEncoding, TextThatIsNotAnEncodingGivesNone) {
    // Covers odd lengths, a wrong digit in either half of a pair, and the spaces, prefix and sign
    // that a lenient number parser would accept.
    for (const char* text : {"", "486", "4", "4G", "G4", " 48", "48 ", "0x48", "-1"}) {
        EXPECT_EQ(DataSaver::Decrypt(text), std::nullopt) << '"' << text << '"';
    }
    // Bytes that are not UTF-8 text: a lone continuation byte, a cut sequence, an overlong form.
    for (const char* text : {"80", "C3", "E282", "C0AF"}) {
        EXPECT_EQ(DataSaver::Decrypt(text), std::nullopt) << text;
    }
}

TEST(DataSaverKeys, AreTheTypeNameWithoutNamespaces) {
    // This name is the key in the store, so renaming a record type would make its saved text
    // unreachable.
    EXPECT_EQ(DataSaver::KeyOf<Info>(), "Info");
    EXPECT_EQ(DataSaver::KeyOf<int>(), "int");
    // Only the outer type loses its namespace; the names among the template arguments keep theirs.
    EXPECT_EQ(DataSaver::KeyOf<std::vector<Info>>(), "vector<Haptic::Scripts::Info, "
                                                     "std::allocator<Haptic::Scripts::Info> >");
}

// No stored value means that the key is absent, which is a normal state and gives the default
// without a warning.
struct IntCase {
    const char* name;
    Saved stored;
    int expected;
    bool warns;
};

TEST(DataSaverIntProperty, ReadsCheckedDecimalTextAndFallsBackOnAnythingElse) {
    // Accepted text is an optional minus and digits that fit an int. The smallest int is written
    // as a subtraction because 2147483648 is itself too large for an int literal. The last row has
    // 41 characters and a value of 1, so it is turned down for its length alone.
    const IntCase cases[] = {
        {"missing", std::nullopt, 7, false},
        {"empty", "", 7, false},
        {"digits", "42", 42, false},
        {"negative", "-5", -5, false},
        {"leading zeros", "0012", 12, false},
        {"largest int", "2147483647", 2147483647, false},
        {"smallest int", "-2147483648", -2147483647 - 1, false},
        {"one past the largest int", "2147483648", 7, true},
        {"far too large", "99999999999999999999", 7, true},
        {"letters", "abc", 7, true},
        {"trailing letters", "12abc", 7, true},
        {"leading space", " 5", 7, true},
        {"plus sign", "+5", 7, true},
        {"fraction", "1.5", 7, true},
        {"over the length bound", std::string(40, '0') + "1", 7, true},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.name);
        SavedStore saved;
        if (c.stored) {
            saved.Put("Counter", *c.stored);
        }
        TestSupport::LogCapture log;

        EXPECT_EQ(DataSaver::GetIntProperty("Counter", 7), c.expected);

        EXPECT_EQ(log.Warnings().size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_TRUE(log.Contains("\"Counter\"")) << "the warning names the key";
        }
        EXPECT_EQ(saved.Text("Counter"), c.stored) << "reading never changes what is stored";
    }
}

TEST(DataSaverIntProperty, WritesDecimalTextThatReadsBack) {
    SavedStore saved;
    // The smallest int is the hard case for a writer: its absolute value does not fit in an int,
    // so the sign cannot simply be split off.
    DataSaver::SaveProperty("Counter", -2147483647 - 1);
    EXPECT_EQ(saved.Text("Counter"), "-2147483648");
    EXPECT_EQ(DataSaver::GetIntProperty("Counter", 0), -2147483647 - 1);
    DataSaver::SaveProperty("Name", std::string("lane"));
    EXPECT_EQ(saved.Text("Name"), "lane");

    saved.Reopen();
    EXPECT_EQ(DataSaver::GetIntProperty("Counter", 0), -2147483647 - 1) << "committed with the write";
}

TEST(DataSaverRecord, IsSavedAsJsonUnderItsTypeNameAndClearedToTheDefault) {
    SavedStore saved;
    Info changed;
    changed.VibrationOn = false;
    changed.Volume = 3;

    DataSaver::Save(changed);

    EXPECT_EQ(saved.Text("Info"), R"({"SoundOn":true,"VibrationOn":false,"Volume":3})");
    saved.Reopen();
    // The argument is only the default. It has a volume of 10, so getting 3 back shows that the
    // stored record was read.
    EXPECT_EQ(DataSaver::Get(Info{}), changed);

    DataSaver::Clear<Info>();
    EXPECT_EQ(saved.Text("Info"), "");
    Info fallback;
    // Makes the default differ from a freshly built record, so the check shows that the caller's
    // own value comes back.
    fallback.SoundOn = false;
    EXPECT_EQ(DataSaver::Get(fallback), fallback);
}

TEST(DataSaverRecord, TextThatDoesNotReadGivesTheDefaultAndStaysStored) {
    // A cut-off object, two kinds of JSON that are not objects, a field of the wrong type and a
    // number beyond int. One bad field is enough to give up the whole record; the fields that did
    // read are not mixed into the default.
    for (const char* stored :
         {"{\"SoundOn\":", "[1,2]", "\"Info\"", R"({"SoundOn":"yes"})", R"({"Volume":99999999999})"}) {
        SCOPED_TRACE(stored);
        SavedStore saved;
        saved.Put("Info", stored);
        TestSupport::LogCapture log;

        Info fallback;
        fallback.Volume = 1;
        EXPECT_EQ(DataSaver::Get(fallback), fallback);

        EXPECT_EQ(log.Warnings().size(), 1u);
        EXPECT_TRUE(log.Contains("\"Info\""));
        EXPECT_EQ(saved.Text("Info"), stored);
    }
}

TEST(DataSaverEncoded, FormsStoreHexAndFallBackWhenItDoesNotDecode) {
    SavedStore saved;
    DataSaver::SavePropertyEncrypted("Counter", 42);
    // The digits are stored as their character codes: 4 is 34 and 2 is 32 in hex.
    EXPECT_EQ(saved.Text("Counter"), "3432");
    EXPECT_EQ(DataSaver::GetIntPropertyEncrypted("Counter", 0), 42);

    Info changed;
    changed.SoundOn = false;
    DataSaver::SaveEncrypted(changed);
    EXPECT_EQ(DataSaver::Decrypt(*saved.Text("Info")),
              Saved(R"({"SoundOn":false,"VibrationOn":true,"Volume":10})"));
    EXPECT_EQ(DataSaver::GetEncrypted(Info{}), changed);

    TestSupport::LogCapture log;
    for (const char* stored : {"343", "34G2", "42", "616263"}) { // odd, not hex, plain digits, "abc"
        saved.Put("Counter", stored);
        EXPECT_EQ(DataSaver::GetIntPropertyEncrypted("Counter", 5), 5) << stored;
    }
    // One warning for each text, whichever step fails. The first two are not valid hex; the other
    // two decode, 42 to the letter B and 616263 to abc, but neither is an integer.
    EXPECT_EQ(log.Warnings().size(), 4u);
    // Without the last digit this would decode to {}, so it is the length alone that spoils it.
    saved.Put("Info", "7B7D7"); // odd length
    EXPECT_EQ(DataSaver::GetEncrypted(Info{}), Info{});
}

TEST(DataSaverStore, WithoutAStoreReadsGiveDefaultsAndWritesLogAnError) {
    // The store is shared by the whole class, so it is unset here and the test does not depend on
    // what ran before it.
    DataSaver::SetStore(nullptr);
    TestSupport::LogCapture log;

    DataSaver::SaveProperty("LevelKey", 3);
    DataSaver::Save(Info{});

    // A write without a store is reported under the key it would have used, which for a record is
    // its type name.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"DataSaver: no store is set; \"LevelKey\" was not saved",
                                        "DataSaver: no store is set; \"Info\" was not saved"}));
    EXPECT_EQ(DataSaver::GetIntProperty("LevelKey", 1), 1);
    EXPECT_EQ(DataSaver::Get(Info{}), Info{});
}

} // namespace
