/*
 * Pins down the text JsonRecord writes for plain records and the reasons it gives when text cannot
 * be read as one. A record takes part through a Reflect method that names its fields, and writing
 * and reading both run through that method. Reading starts from a default record, so absent fields
 * keep their initializers. A value of the wrong kind or out of range gives no record at all, with
 * a message that names the field by its dotted path.
 */
#include "engine/content/json_record.h"
#include "log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Switches {
    // The switches start out true, so a missing one can be told from one read as false.
    bool SoundOn = true;
    bool MusicOn = true;
    bool TapticOn = true;
    // As a template this accepts any visitor with a fitting Field, so the record needs no engine
    // type.
    template <typename V> void Reflect(V& v) {
        v.Field("SoundOn", SoundOn);
        v.Field("MusicOn", MusicOn);
        v.Field("TapticOn", TapticOn);
    }
};

struct AttemptsInfo {
    int Attempts = 0;
    int Goals = 0;
    float CompleteTime = 0;
    template <typename V> void Reflect(V& v) {
        v.Field("Attempts", Attempts);
        v.Field("Goals", Goals);
        v.Field("CompleteTime", CompleteTime);
    }
};

struct Profile {
    std::string Name = "anon";
    int64_t Coins = 0;
    uint8_t Lives = 3;
    double Score = 0;
    Switches Audio;
    AttemptsInfo Tries;
    template <typename V> void Reflect(V& v) {
        v.Field("Name", Name);
        v.Field("Coins", Coins);
        // The additional argument is there to show that the JSON visitors accept a field with
        // attributes and carry on without them.
        v.Field("Lives", Lives, "an attribute a richer visitor may read");
        v.Field("Score", Score);
        v.Field("Audio", Audio);
        v.Field("Tries", Tries);
    }
};

TEST(JsonRecord, WritesFieldsInDeclarationOrder) {
    Switches switches;
    // Changing only the middle switch makes a swapped order show up in the text.
    switches.MusicOn = false;
    EXPECT_EQ(Engine::JsonRecord::ToJson(switches), R"({"SoundOn":true,"MusicOn":false,"TapticOn":true})");

    // 12.3f widened to double is about 12.3000002, so getting 12.3 shows that the digits are
    // chosen for a float.
    AttemptsInfo attempts{2, 7, 12.3f};
    EXPECT_EQ(Engine::JsonRecord::ToJson(attempts), R"({"Attempts":2,"Goals":7,"CompleteTime":12.3})")
        << "a float is written with the digits that read back as that float";
}

TEST(JsonRecord, NestedRecordsAndEveryFieldKindRoundTrip) {
    Profile profile;
    // Combines a letter outside ASCII with quotes and a newline, the last two of which JSON has to
    // escape.
    profile.Name = "Hölz \"quoted\"\n";
    profile.Coins = std::numeric_limits<int64_t>::min();
    profile.Lives = 255;
    profile.Score = 0.1;
    profile.Audio.TapticOn = false;
    profile.Tries = {4, -9, 0.1f};

    const std::string text = Engine::JsonRecord::ToJson(profile);
    auto back = Engine::JsonRecord::FromJson<Profile>(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->Name, profile.Name);
    EXPECT_EQ(back->Coins, profile.Coins);
    EXPECT_EQ(back->Lives, 255);
    EXPECT_EQ(back->Score, 0.1);
    EXPECT_FALSE(back->Audio.TapticOn);
    EXPECT_TRUE(back->Audio.SoundOn);
    EXPECT_EQ(back->Tries.Attempts, 4);
    EXPECT_EQ(back->Tries.Goals, -9);
    EXPECT_EQ(back->Tries.CompleteTime, 0.1f);
    // Writing the result again and comparing the text also covers the fields not checked one by
    // one.
    EXPECT_EQ(Engine::JsonRecord::ToJson(*back), text);
}

// The unknown keys hold a number and a nested object, so skipping has to pass over whole values.
TEST(JsonRecord, MissingFieldsKeepDefaultsAndUnknownOnesAreIgnored) {
    auto switches =
        Engine::JsonRecord::FromJson<Switches>(R"({"MusicOn":false,"Volume":3,"Extra":{"a":[1]}})");
    ASSERT_TRUE(switches);
    EXPECT_TRUE(switches->SoundOn);
    EXPECT_FALSE(switches->MusicOn);
    EXPECT_TRUE(switches->TapticOn);

    // The same rule holds one level down: "Audio" sets one switch and keeps the others, and an
    // empty "Tries" is accepted.
    auto profile = Engine::JsonRecord::FromJson<Profile>(R"({"Audio":{"SoundOn":false},"Tries":{}})");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->Name, "anon");
    EXPECT_FALSE(profile->Audio.SoundOn);
    EXPECT_TRUE(profile->Audio.MusicOn);

    auto empty = Engine::JsonRecord::FromJson<AttemptsInfo>("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Attempts, 0);
}

// The spelling decides, not the value: 3 is accepted for a float, but 3.0 is refused for an int
// although it is whole.
TEST(JsonRecord, ANumberWithoutFractionFillsAFloatButNotTheOtherWay) {
    auto attempts = Engine::JsonRecord::FromJson<AttemptsInfo>(R"({"CompleteTime":3})");
    ASSERT_TRUE(attempts);
    EXPECT_EQ(attempts->CompleteTime, 3.0f);
    EXPECT_FALSE(Engine::JsonRecord::FromJson<AttemptsInfo>(R"({"Attempts":3.0})"));
}

// JSON has no spelling for infinity. Null keeps the text valid, but the original value is lost:
// the field reads back as its default, 0.
TEST(JsonRecord, NonFiniteFloatsAreWrittenAsNullAndReadBackAsTheDefault) {
    AttemptsInfo attempts;
    attempts.CompleteTime = std::numeric_limits<float>::infinity();
    const std::string text = Engine::JsonRecord::ToJson(attempts);
    EXPECT_EQ(text, R"({"Attempts":0,"Goals":0,"CompleteTime":null})");
    auto back = Engine::JsonRecord::FromJson<AttemptsInfo>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CompleteTime, 0.0f);
}

struct BadText {
    const char* text;
    // A fragment to look for in the message, not the whole of it.
    const char* problem;
};

// The numbers sit just past a limit: 2147483648 is one more than an int holds, 256 one more than a
// uint8_t, and 1e39 is a valid double but above the largest float. 18446744073709551615 still
// parses as an unsigned 64-bit integer, so it "does not fit". The 23-digit number exceeds even
// that and parses as floating point, so it is reported as not being an integer. In the last case,
// byte C3 opens a two-byte UTF-8 sequence that 28 cannot continue.
TEST(JsonRecord, TextThatIsNotAValidRecordGivesNoRecordAndSaysWhy) {
    const std::vector<BadText> cases = {
        {"", "parse error"},
        {"{\"SoundOn\":true", "parse error"},
        {"{\"SoundOn\":true} trailing", "parse error"},
        {"[true,false]", "expected a JSON object, found array"},
        {"null", "expected a JSON object, found null"},
        {"\"text\"", "expected a JSON object, found string"},
        {R"({"Name":5})", "field \"Name\": expected a string, found number"},
        {R"({"Audio":{"SoundOn":"yes"}})", "field \"Audio.SoundOn\": expected a bool, found string"},
        {R"({"Audio":{"SoundOn":1}})", "field \"Audio.SoundOn\": expected a bool, found number"},
        {R"({"Audio":true})", "field \"Audio\": expected an object, found boolean"},
        {R"({"Tries":{"Attempts":2147483648}})", "field \"Tries.Attempts\": 2147483648 does not fit"},
        {R"({"Tries":{"Attempts":-2147483649}})", "does not fit"},
        {R"({"Tries":{"Goals":99999999999999999999999}})", "expected an integer, found number"},
        {R"({"Coins":18446744073709551615})", "does not fit"},
        {R"({"Lives":256})", "field \"Lives\": 256 does not fit"},
        {R"({"Lives":-1})", "does not fit"},
        {R"({"Tries":{"CompleteTime":1e39}})", "does not fit"},
        {R"({"Score":"0.5"})", "expected a number, found string"},
        {"{\"Name\":\"\xC3\x28\"}", "UTF-8"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a message from one case cannot satisfy the next.
        std::string problem;
        EXPECT_FALSE(Engine::JsonRecord::FromJson<Profile>(c.text, problem)) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << " -> " << problem;
    }
}

// A designer field kind saved records do not hold is reported, not silently dropped.
struct Placed {
    int Level = 1;
    Engine::Vec3 Where;
    // Takes the engine's visitor type instead of a template, so JsonRecord's own visitors have to
    // be usable as a FieldVisitor.
    void Reflect(Engine::FieldVisitor& v) {
        v.Field("Level", Level);
        v.Field("Where", Where);
    }
};

// The two directions differ. Writing leaves the field out, logs one error and still gives the
// rest; reading refuses the whole record, even though the text never mentions "Where".
TEST(JsonRecord, AFieldKindRecordsDoNotHoldIsReportedBothWays) {
    // Has to exist before ToJson runs, or the error it logs would not be captured.
    TestSupport::LogCapture log;
    EXPECT_EQ(Engine::JsonRecord::ToJson(Placed{}), R"({"Level":1})");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors().front().find("field \"Where\" is not written"), std::string::npos)
        << log.Errors().front();

    std::string problem;
    EXPECT_FALSE(Engine::JsonRecord::FromJson<Placed>(R"({"Level":2})", problem));
    EXPECT_NE(problem.find("field \"Where\" cannot be read"), std::string::npos) << problem;
}

// The counterpart of the refusals above: 2147483647 is accepted where 2147483648 is not, so a
// range check that is off by one fails here or there.
TEST(JsonRecord, TheRangeLimitsThemselvesAreAccepted) {
    auto profile = Engine::JsonRecord::FromJson<Profile>(
        R"({"Coins":9223372036854775807,"Lives":0,"Tries":{"Attempts":-2147483648,"Goals":2147483647}})");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->Coins, std::numeric_limits<int64_t>::max());
    // The default is 3, so 0 shows that the lower limit was really read.
    EXPECT_EQ(profile->Lives, 0);
    EXPECT_EQ(profile->Tries.Attempts, std::numeric_limits<int>::min());
    EXPECT_EQ(profile->Tries.Goals, std::numeric_limits<int>::max());
}

} // namespace
