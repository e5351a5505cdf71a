/*
 * Feeds malformed scenes, assets and prefabs to an AssetDatabase and checks the failed result, the
 * exact lines logged and the state left behind. Rows that differ in the fields of AllFields get
 * their document from SceneWithFields, with the fields looked up by row name; the others bring
 * their own text. The later tests cover a second load of a failed file and the cutting of very
 * long input in error lines. A LogCapture has to exist before the load whose messages it is to
 * collect.
 */
#include "content_test_types.h"

#include "engine/content/asset_database.h"
#include "engine/scene/scene.h"
#include "log_capture.h"
#include "test_scene.h"

#include <gtest/gtest.h>

namespace {

enum class LoadAs { Scene, Asset, Prefab };

// One row of the table. The name labels failures through SCOPED_TRACE and is also the key under
// which kFieldsByRow may hold the row's fields, so a row has to be renamed in both places.
struct BadInput {
    const char* name;
    LoadAs loadAs;
    const char* text; // the file "bad.json" (or "settings/bad.json" for assets)
    // The complete log in order, not a sample of it: a broken asset behind a reference gives its
    // own line first, then the line of the field that referred to it.
    std::vector<std::string> errors;
};

// A scene whose root "Root" holds AllFields with these fields, beside a child "A".
std::string SceneWithFields(const std::string& fields) {
    // The fields are spliced in as raw JSON, so they must form a whole object such as {"count":
    // 101}. The peer row needs child A as a node that exists but lacks the component.
    return R"({"nodes": [{"name": "Root", "components": [{"type": "AllFields", "fields": )" + fields +
           R"(}], "children": [{"name": "A"}]}]})";
}

// File name and JSON pointer up to the fields of the first component; a row adds the field name.
// It has to stay above kBadInputs, whose initialiser reads it, since such objects are initialised
// in order of definition.
const std::string kPointer = "bad.json: /nodes/0/components/0/fields/";

// An empty text means that the document is built from kFieldsByRow. Columns count from 1: in the
// second line of the syntax error row, two spaces, {"name":, a space, "Root" and the first comma
// fill 18 columns, so the second comma is at 19. The truncated file has 11 characters and fails at
// column 12, one past its end. Changing the layout of such a text changes the expected numbers.
const BadInput kBadInputs[] = {
    {"wrong type", LoadAs::Scene, "", {kPointer + "count: expected an integer, got \"ten\""}},
    {"fraction for an integer", LoadAs::Scene, "", {kPointer + "count: expected an integer, got 1.5"}},
    {"integer overflow", LoadAs::Scene, "", {kPointer + "count: 4294967296 is outside the int range"}},
    {"out of range", LoadAs::Scene, "", {kPointer + "count: 101 is above the maximum 100"}},
    {"beyond a narrow integer", LoadAs::Scene, "", {kPointer + "lives: 256 is outside the field's range"}},
    {"text for a double", LoadAs::Scene, "", {kPointer + "precise: expected a number, got \"x\""}},
    {"out of range in a record in a list",
     LoadAs::Scene,
     "",
     {kPointer + "steps/1/target: 2 is above the maximum 1"}},
    {"unknown field", LoadAs::Scene, "", {kPointer + "cuont: unknown field 'cuont' of AllFields"}},
    {"unknown field of a record", LoadAs::Scene, "", {kPointer + "delay/mid: unknown field 'mid' of Span"}},
    {"bad enumeration name",
     LoadAs::Scene,
     "",
     {kPointer + "side: expected one of \"Enemy\", \"Player\", got \"Neutral\""}},
    {"short vector", LoadAs::Scene, "", {kPointer + "offset3: expected [x, y, z] (3 numbers), got [1,2]"}},
    {"bad colour",
     LoadAs::Scene,
     "",
     {kPointer +
      "tint8: expected a colour \"RRGGBBAA\" or [r, g, b, a] (integers 0 to 255), got [255,0,0,256]"}},
    {"dangling node reference",
     LoadAs::Scene,
     "",
     {kPointer + "target: no node 'Root/Nope' in this document"}},
    {"node without the component",
     LoadAs::Scene,
     "",
     {kPointer + "peer: node 'Root/A' has no AllFields component"}},
    {"missing asset", LoadAs::Scene, "", {kPointer + "settings: no file 'settings/nope.json'"}},
    {"asset of another type",
     LoadAs::Scene,
     "",
     {kPointer + "settings: 'settings/other.json' is of type OtherSettings, not Settings"}},
    {"asset outside the content folder",
     LoadAs::Scene,
     "",
     {kPointer + "settings: '../secret.json' is not a path inside the content folder"}},
    {"broken asset",
     LoadAs::Scene,
     "",
     {"settings/broken.json: /fields/level: expected an integer, got \"x\"",
      kPointer + "settings: 'settings/broken.json' did not load"}},
    {"unknown owned type", LoadAs::Scene, "", {kPointer + "behaviour/type: unknown type 'Run'"}},
    {"owned type of another base",
     LoadAs::Scene,
     "",
     {kPointer + "behaviour/type: 'Probe' is not a ContentTest::Behaviour"}},
    {"unknown component type",
     LoadAs::Scene,
     R"({"nodes": [{"name": "Root", "components": [{"type": "Helth"}]}]})",
     {"bad.json: /nodes/0/components/0/type: unknown component type 'Helth'"}},
    {"asset type as a component",
     LoadAs::Scene,
     R"({"nodes": [{"name": "Root", "components": [{"type": "Settings"}]}]})",
     {"bad.json: /nodes/0/components/0/type: 'Settings' is not a component type"}},
    {"unknown node key",
     LoadAs::Scene,
     R"({"nodes": [{"name": "Root", "colour": 1}]})",
     {"bad.json: /nodes/0/colour: unknown node key 'colour'"}},
    {"node without a name",
     LoadAs::Scene,
     R"({"nodes": [{"name": "Root", "children": [{"tag": "x"}]}]})",
     {"bad.json: /nodes/0/children/0: a node needs a \"name\""}},
    {"unknown layer",
     LoadAs::Scene,
     R"({"nodes": [{"name": "Root", "layer": "Lava"}]})",
     {"bad.json: /nodes/0/layer: unknown layer 'Lava'"}},
    {"syntax error",
     LoadAs::Scene,
     "{\"nodes\": [\n  {\"name\": \"Root\",, }\n]}",
     {"bad.json: line 2, column 19: syntax error while parsing object key - unexpected ','; expected string "
      "literal"}},
    {"number too big for JSON",
     LoadAs::Scene,
     "{\"nodes\": [{\"name\": \"Root\",\n  \"position\": [1e400, 0, 0]}]}",
     {"bad.json: line 2, column 16: number overflow parsing '1e400'"}},
    {"truncated file",
     LoadAs::Scene,
     "{\"nodes\": [",
     {"bad.json: line 1, column 12: syntax error while parsing value - unexpected end of input; expected "
      "'[', "
      "'{', or a literal"}},
    {"missing prefab",
     LoadAs::Scene,
     R"({"nodes": [{"prefab": "prefabs/nope.json"}]})",
     {"bad.json: /nodes/0/prefab: no file 'prefabs/nope.json'"}},
    {"override of a missing node",
     LoadAs::Scene,
     R"({"nodes": [{"prefab": "prefabs/good.json", "overrides": [{"node": "X", "type": "Probe"}]}]})",
     {"bad.json: /nodes/0/overrides/0/node: no node 'X' in the instance of 'prefabs/good.json'"}},
    {"override of a missing component",
     LoadAs::Scene,
     R"({"nodes": [{"prefab": "prefabs/good.json", "overrides": [{"type": "AllFields"}]}]})",
     {"bad.json: /nodes/0/overrides/0/type: the instance root has no AllFields component"}},
    {"bad override field",
     LoadAs::Scene,
     R"({"nodes": [{"name": "Level", "children": [{"prefab": "prefabs/good.json",
         "overrides": [{"type": "Probe", "fields": {"value": "high"}}]}]}]})",
     {"bad.json: /nodes/0/children/0/overrides/0/fields/value: expected an integer, got \"high\""}},
    {"scene used as a prefab",
     LoadAs::Prefab,
     R"({"nodes": [{"name": "A"}, {"name": "B"}]})",
     {"bad.json: is a scene with 2 root nodes, not a prefab"}},
    {"prefab instancing itself",
     LoadAs::Prefab,
     R"({"nodes": [{"name": "A", "children": [{"prefab": "bad.json"}]}]})",
     {"bad.json: /nodes/0/children/0/prefab: reference cycle: bad.json -> bad.json"}},
    {"unknown asset type",
     LoadAs::Asset,
     R"({"type": "Setings"})",
     {"settings/bad.json: /type: unknown asset type 'Setings'"}},
    {"component type as an asset",
     LoadAs::Asset,
     R"({"type": "Probe"})",
     {"settings/bad.json: /type: 'Probe' is not an asset type"}},
    {"unknown asset key",
     LoadAs::Asset,
     R"({"type": "Settings", "feilds": {}})",
     {"settings/bad.json: /feilds: unknown key 'feilds' (an asset has \"type\" and \"fields\")"}},
    {"asset field below its minimum",
     LoadAs::Asset,
     R"({"type": "Settings", "fields": {"level": -1}})",
     {"settings/bad.json: /fields/level: -1 is below the minimum 0"}},
    {"asset of another type asked for",
     LoadAs::Asset,
     R"({"type": "OtherSettings"})",
     {"settings/bad.json: is of type OtherSettings, not Settings"}},
    {"asset reference cycle",
     LoadAs::Asset,
     R"({"type": "Settings", "fields": {"fallback": "settings/loop.json"}})",
     {"settings/loop.json: /fields/fallback: reference cycle: settings/bad.json -> settings/loop.json -> "
      "settings/bad.json",
      "settings/bad.json: /fields/fallback: 'settings/loop.json' did not load"}},
    {"not a content document",
     LoadAs::Asset,
     "[1, 2]",
     {"settings/bad.json: the document is [1,2]; expected an asset {\"type\": ..., \"fields\": {...}} or a "
      "prefab or scene "
      "{\"nodes\": "
      "[...]}"}},
};

// The scene rows that only differ in the fields of AllFields.
const std::map<std::string, std::string> kFieldsByRow = {
    {"wrong type", R"({"count": "ten"})"},
    {"fraction for an integer", R"({"count": 1.5})"},
    {"integer overflow", R"({"count": 4294967296})"},
    {"out of range", R"({"count": 101})"},
    {"beyond a narrow integer", R"({"lives": 256})"},
    {"text for a double", R"({"precise": "x"})"},
    {"out of range in a record in a list", R"({"steps": [{"target": 1}, {"target": 2}]})"},
    {"unknown field", R"({"count": 1, "cuont": 1})"},
    {"unknown field of a record", R"({"delay": {"min": 1, "mid": 1}})"},
    {"bad enumeration name", R"({"side": "Neutral"})"},
    {"short vector", R"({"offset3": [1, 2]})"},
    {"bad colour", R"({"tint8": [255, 0, 0, 256]})"},
    {"dangling node reference", R"({"target": "Root/Nope"})"},
    {"node without the component", R"({"peer": "Root/A"})"},
    {"missing asset", R"({"settings": "settings/nope.json"})"},
    {"asset of another type", R"({"settings": "settings/other.json"})"},
    {"asset outside the content folder", R"({"settings": "../secret.json"})"},
    {"broken asset", R"({"settings": "settings/broken.json"})"},
    {"unknown owned type", R"({"behaviour": {"type": "Run"}})"},
    {"owned type of another base", R"({"behaviour": {"type": "Probe"}})"},
};

class LoadErrors : public TestSupport::SceneTest {
protected:
    // GoogleTest constructs the fixture anew for each test, so the types are registered with the
    // shared registry again each time; RegisterTestTypes has to put up with being repeated in one
    // process.
    LoadErrors() { ContentTest::RegisterTestTypes(Engine::TypeRegistry::Shared()); }
};

TEST_F(LoadErrors, EachBadInputGivesOneClearMessageAndLeavesNothingBehind) {
    for (const BadInput& input : kBadInputs) {
        SCOPED_TRACE(input.name);
        // A new database for each row, because a failed file is remembered and refused without a
        // second message. Rows sharing one database could find the log empty.
        Engine::AssetDatabase assets("unused");
        assets.AddSource("settings/good.json", R"({"type": "Settings", "fields": {"level": 1}})");
        assets.AddSource("settings/other.json", R"({"type": "OtherSettings"})");
        assets.AddSource("settings/broken.json", R"({"type": "Settings", "fields": {"level": "x"}})");
        // Half of the reference cycle. It matters when settings/bad.json names this file as its
        // fallback: bad loads loop, loop asks for bad, which is still loading, and the message
        // lists the chain bad, loop, bad.
        assets.AddSource("settings/loop.json",
                         R"({"type": "Settings", "fields": {"fallback": "settings/bad.json"}})");
        assets.AddSource("prefabs/good.json",
                         R"({"nodes": [{"name": "Good", "components": [{"type": "Probe"}]}]})");
        // A row missing from the map falls back to its own text. Where that text is empty, an
        // empty document would be loaded and the expected field message would not appear.
        auto fields = kFieldsByRow.find(input.name);
        const std::string text = fields != kFieldsByRow.end() ? SceneWithFields(fields->second) : input.text;
        const std::string path = input.loadAs == LoadAs::Asset ? "settings/bad.json" : "bad.json";
        assets.AddSource(path, text);
        // Counted per row since the loop shares one scene; the check afterwards compares with this
        // count, not with zero.
        const size_t roots = GetScene().RootCount();

        TestSupport::LogCapture log;
        bool loaded = false;
        switch (input.loadAs) {
        case LoadAs::Scene:
            loaded = assets.LoadScene(path, GetScene());
            break;
        case LoadAs::Asset:
            // The type asked for takes part in the check: a well-formed OtherSettings document
            // still gives null here, with a line that names both types.
            loaded = assets.Load<ContentTest::Settings>(path) != nullptr;
            break;
        case LoadAs::Prefab:
            loaded = assets.Instantiate(path, GetScene()) != nullptr;
            break;
        }
        EXPECT_FALSE(loaded);
        // Compares whole vectors, so an extra line, a missing one or a different order fails the
        // row just as a changed wording does.
        EXPECT_EQ(log.Errors(), input.errors);
        EXPECT_EQ(GetScene().RootCount(), roots) << "nothing half-loaded stays in the scene";
        // Only the good prefab that an instance row copied may stay as a template.
        for (Engine::Node* templateRoot : assets.Templates().Roots()) {
            EXPECT_EQ(templateRoot->Name(), "Good");
        }
    }
}

// The database keeps the error of the first load: the second load gives null without logging
// again, and ErrorOf still returns the error with its pointer into the document.
TEST_F(LoadErrors, FailedFilesAreReportedOnceAndRefusedAfterwards) {
    Engine::AssetDatabase assets("unused");
    assets.AddSource("settings/broken.json", R"({"type": "Settings", "fields": {"level": "x"}})");
    TestSupport::LogCapture log;
    EXPECT_EQ(assets.Load("settings/broken.json"), nullptr);
    EXPECT_EQ(assets.Load("settings/broken.json"), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    ASSERT_NE(assets.ErrorOf("settings/broken.json"), nullptr);
    EXPECT_EQ(assets.ErrorOf("settings/broken.json")->pointer, "/fields/level");
    // A file asked for directly has no referring document, so its line carries no JSON pointer,
    // unlike the missing asset row above. The earlier error is still in the log, hence back().
    EXPECT_EQ(assets.Load("nope.json"), nullptr);
    EXPECT_EQ(log.Errors().back(), "nope.json: no such file");
}

// Input of any length is quoted in a line a person can read: the token the parser stopped at is cut to a
// few dozen characters, and any other part of a line is cut in the middle, keeping what it names and what
// is wrong with it.
TEST_F(LoadErrors, LongInputIsCutInErrorLines) {
    const std::string million(1'000'000, '1');
    const std::string longName(1'000'000, 'k');
    struct Case {
        const char* name;
        std::string text;
        std::string start;
        std::string end;
    };
    // The parser's token is cut to 40 characters: 23 digits, the five of " ... " and 12 digits.
    // The level value begins after 41 characters, hence column 42. The text of the label begins
    // after 42, so the control character behind a million letters is at 1000043; the message
    // spells it <U+0001>, eight characters, which leaves four letters in the tail of 12.
    const Case cases[] = {
        {"a number of a million digits", R"({"type": "Settings", "fields": {"level": )" + million + "}}",
         "bad.json: line 1, column 42: number overflow parsing '11111111111111111111111 ... 111111111111'",
         ""},
        {"a string of a million characters the parser stops at",
         R"({"type": "Settings", "fields": {"label": ")" + longName + "\x01\"}}",
         "bad.json: line 1, column 1000043: syntax error while parsing value - invalid string: control "
         "character U+0001 (SOH) must be escaped to \\u0001; last read: '\"kkkkkkkkkkkkkkkkkkkkkk ... ",
         "kkkk<U+0001>'"},
        {"an unknown key of a million characters", R"({"type": "Settings", ")" + longName + R"(": 1})",
         "bad.json: /kkkkkkk", "kkk' (an asset has \"type\" and \"fields\")"},
        {"an unknown type of a million characters", R"({"type": ")" + longName + R"("})",
         "bad.json: /type: unknown asset type 'kkkk", "kkkk'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::AssetDatabase assets("unused");
        assets.AddSource("bad.json", c.text);
        TestSupport::LogCapture log;
        EXPECT_EQ(assets.Load("bad.json"), nullptr);
        const std::vector<std::string> errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        const std::string& line = errors.front();
        // An unknown key is quoted twice, in the pointer and in the message, so two cut parts have
        // to fit; the other 20 characters are room for the file name and the separators.
        EXPECT_LE(line.size(), 2 * Engine::ContentError::MaxPartLength + 20);
        EXPECT_TRUE(line.starts_with(c.start)) << line;
        EXPECT_TRUE(line.ends_with(c.end)) << line;
    }
}

TEST(ContentErrorCut, KeepsShortTextAndCutsLongTextBetweenCharacters) {
    EXPECT_EQ(Engine::ContentError::Cut("short", 10), "short");
    // Of 14 characters the separator takes five; the nine left are split two to one, six from the
    // start and three from the end.
    EXPECT_EQ(Engine::ContentError::Cut("abcdefghijklmnopqrst", 14), "abcdef ... rst");
    std::string accents;
    for (int i = 0; i < 50; ++i) {
        accents += "\u00e9"; // two bytes in UTF-8
    }
    // 100 bytes cut to 20: 15 remain for text, ten in front and five behind. Five two-byte
    // characters fill the front; the tail has room for two, and the odd byte is given up, which
    // makes 19.
    const std::string cut = Engine::ContentError::Cut(accents, 20);
    EXPECT_LE(cut.size(), 20u);
    const size_t gap = cut.find(" ... ");
    ASSERT_NE(gap, std::string::npos) << cut;
    EXPECT_EQ(cut.substr(0, gap), "\u00e9\u00e9\u00e9\u00e9\u00e9") << "no character is split";
    EXPECT_EQ(cut.substr(gap + 5), "\u00e9\u00e9") << "no character is split";
}

} // namespace
