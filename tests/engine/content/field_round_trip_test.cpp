/*
 * Sends field values from JSON into a live component and back, and expects the same JSON or a
 * stated normal form. Load builds a small scene from a document held in memory and remembers its
 * roots; WrittenFields writes those roots out and picks the fields of the first component.
 * References are written as node paths or asset paths, so the scene carries two extra nodes and
 * the database a settings asset for them to name. WrittenFields needs a successful Load before it
 * and describes the latest one.
 */
#include "content_test_types.h"

#include "engine/content/asset_database.h"
#include "engine/content/document_writer.h"
#include "engine/content/json_field_reader.h"
#include "engine/content/json_field_writer.h"
#include "engine/scene/scene.h"
#include "log_capture.h"
#include "test_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using ContentTest::AllFields;
using nlohmann::json;

class FieldRoundTrip : public TestSupport::SceneTest {
protected:
    // Both steps come before any Load: the documents name the registered types, and some fields
    // refer to this asset.
    FieldRoundTrip() {
        ContentTest::RegisterTestTypes(Engine::TypeRegistry::Shared());
        _assets.AddSource("settings/test.json", R"({"type": "Settings", "fields": {"level": 3}})");
    }

    // Loads a one-root scene whose root carries AllFields with the given fields, beside two children "A"
    // and "B" (B has AllFields too) to refer to.
    AllFields* Load(const json& fields) {
        // In nlohmann's brace syntax a list made up of pairs that start with a string becomes an
        // object, and other lists become arrays. The additional braces around the nodes and
        // components are what make "nodes", "components" and "children" arrays of objects.
        const json document = {
            {"nodes",
             {{{"name", "Root"},
               {"components", {{{"type", "AllFields"}, {"fields", fields}}}},
               {"children",
                {{{"name", "A"}}, {{"name", "B"}, {"components", {{{"type", "AllFields"}}}}}}}}}}};
        // Every call gives the same path new text, and the scene has to be built from the latest.
        _assets.AddSource("scene.json", document.dump());
        std::vector<Engine::Node*> roots;
        // A failed load returns null and leaves _roots as it was, so callers check the result
        // before using WrittenFields.
        if (!_assets.LoadScene("scene.json", GetScene(), nullptr, &roots)) {
            return nullptr;
        }
        _roots = roots;
        return roots.front()->GetComponent<AllFields>();
    }
    json WrittenFields() {
        const json document = Engine::WriteNodeDocument(_roots, Engine::TypeRegistry::Shared(), &_assets);
        // The indexes fit the shape Load builds, with AllFields as the first component of the
        // first root. The document is const, and operator[] on a const json requires the key to
        // exist.
        return document["nodes"][0]["components"][0]["fields"];
    }

    Engine::AssetDatabase _assets{"unused"};
    // Plain pointers to nodes living in the test's scene; once the roots are destroyed they must
    // not be used until the next Load.
    std::vector<Engine::Node*> _roots;
};

// The two texts differ where the reader takes more spellings than the writer gives. "#ff8000"
// comes back as "FF8000FF": upper case, without the hash, and with full alpha added. As a float
// colour, "FF000080" has alpha 0x80, and 128 / 255 gives 0.5019608. Fields missing from a nested
// record come back with their defaults.
struct Case {
    const char* field;
    const char* written;   // JSON as the file has it
    const char* rewritten; // JSON the writer gives back (null: the same)
};

// Every field kind read from JSON and written back.
const Case kCases[] = {
    {"flag", "true", nullptr},
    {"count", "-7", nullptr},
    {"ratio", "0.1", nullptr},
    {"ratio", "3", "3.0"},
    {"precise", "0.30000000000000004", nullptr},
    {"total", "-9223372036854775808", nullptr},
    {"lives", "255", nullptr},
    {"label", "\"axe \\u00e9\"", nullptr},
    {"offset2", "[1.5, -2.25]", nullptr},
    {"offset3", "[0.1, 2, -3.5]", "[0.1, 2.0, -3.5]"},
    {"cell2", "[3, -4]", nullptr},
    {"cell3", "[1, 2, 3]", nullptr},
    {"tint", "[1, 0.5, 0, 0.25]", "[1.0, 0.5, 0.0, 0.25]"},
    {"tint", "\"FF000080\"", "[1.0, 0.0, 0.0, 0.5019608]"},
    {"tint8", "\"FF8000C0\"", nullptr},
    {"tint8", "\"#ff8000\"", "\"FF8000FF\""},
    {"tint8", "[255, 128, 0, 192]", "\"FF8000C0\""},
    {"side", "\"Player\"", nullptr},
    {"sides", "[\"Player\", \"Enemy\", \"Player\"]", nullptr},
    {"flags", "[true, false, true]", nullptr},
    {"words", "[\"a\", \"\", \"c\"]", nullptr},
    {"grid", "[[1, 2], [], [3]]", nullptr},
    {"delay", "{\"min\": 0.5, \"max\": 2}", "{\"min\": 0.5, \"max\": 2.0}"},
    {"delay", "{\"max\": 2}", "{\"min\": 0.0, \"max\": 2.0}"},
    {"steps", "[{\"target\": 0.5, \"delay\": {\"min\": 1, \"max\": 2}, \"picks\": [\"Enemy\"]}]",
     "[{\"target\": 0.5, \"delay\": {\"min\": 1.0, \"max\": 2.0}, \"picks\": [\"Enemy\"]}]"},
    {"target", "\"Root/A\"", nullptr},
    {"target", "\"Root\"", nullptr},
    {"target", "null", nullptr},
    {"points", "[\"Root/B\", \"Root/A\", null]", nullptr},
    {"peer", "\"Root/B\"", nullptr},
    {"peer", "\"Root\"", nullptr},
    {"settings", "\"settings/test.json\"", nullptr},
    {"settings", "\"./settings/../settings/test.json\"", "\"settings/test.json\""},
    {"behaviour", "{\"type\": \"Wait\", \"fields\": {\"seconds\": 2}}",
     "{\"type\": \"Wait\", \"fields\": {\"seconds\": 2.0}}"},
    {"behaviour", "{\"type\": \"Wait\"}", "{\"type\": \"Wait\", \"fields\": {\"seconds\": 0.0}}"},
    {"behaviours",
     "[{\"type\": \"Say\", \"fields\": {\"text\": \"hi\", \"then\": [{\"type\": \"Wait\", \"fields\": "
     "{\"seconds\": 1.0}}]}}, null]",
     nullptr},
};

TEST_F(FieldRoundTrip, EveryFieldKindReadsFromJsonAndWritesBackTheSame) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.written);
        // Made anew for each case, so an error shown on failure belongs to that case.
        TestSupport::LogCapture log;
        const json value = json::parse(c.written);
        // front() on an empty list is undefined, hence the test for empty before it.
        ASSERT_NE(Load({{c.field, value}}), nullptr) << (log.Errors().empty() ? "" : log.Errors().front());
        const json expected = c.rewritten ? json::parse(c.rewritten) : value;
        // Compares the field under test alone; the writer also gives the component's other fields,
        // at their defaults.
        EXPECT_EQ(WrittenFields()[c.field], expected);
        // Each case loads another "Root" into the same scene, so the old one is destroyed and
        // flushed out before the next load.
        for (Engine::Node* root : _roots) {
            GetScene().Destroy(root);
        }
        GetScene().FlushDestroyed();
    }
}

// The field "turn" is not in the table above because degrees pass through a quaternion and come
// back slightly rounded, so an exact comparison would not do.
TEST_F(FieldRoundTrip, RotationsTravelAsEulerDegrees) {
    AllFields* fields = Load({{"turn", {30, 45, 60}}});
    ASSERT_NE(fields, nullptr);
    // Measures the angle between the two rotations, which allows for small differences in the
    // quaternion's components.
    EXPECT_LT(Engine::Quat::Angle(fields->turn, Engine::Quat::Euler(30, 45, 60)), 1e-3f);
    const json written = WrittenFields()["turn"];
    ASSERT_TRUE(written.is_array());
    EXPECT_NEAR(written[0].get<float>(), 30, 1e-3);
    EXPECT_NEAR(written[1].get<float>(), 45, 1e-3);
    EXPECT_NEAR(written[2].get<float>(), 60, 1e-3);
}

// Covers values that are awkward as text: extremes of a range, fractions without a finite binary
// or decimal form, and text that needs escaping. The component is written, loaded as a second one
// and written again, and both documents have to agree.
TEST_F(FieldRoundTrip, ValuesSetInCodeSurviveWritingAndReadingBack) {
    // An explicit empty object, since a default json value would be null.
    AllFields* original = Load(json::object());
    ASSERT_NE(original, nullptr);
    Engine::Node* a = _roots.front()->Find("A");
    Engine::Node* b = _roots.front()->Find("B");
    original->flag = true;
    original->count = 42;
    // One third has no finite decimal form, so the writer has to give enough digits to read back
    // exactly this float.
    original->ratio = -1.0f / 3.0f;
    original->precise = 1.0 / 3.0;
    original->total = std::numeric_limits<int64_t>::min();
    original->lives = 200;
    original->label = "line\nbreak \"quoted\"";
    // A very small value and one just below the largest float, about 3.4028e38.
    original->offset2 = {1e-7f, 3.4e38f};
    original->offset3 = {-0.0f, 1.0f / 7.0f, 12345.678f};
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int, so a
    // minus sign in front of it would not give an int either.
    original->cell2 = {-2147483647 - 1, 2147483647};
    original->cell3 = {7, 8, 9};
    original->turn = Engine::Quat::Euler(0, 90, 0);
    original->tint = {0.1f, 0.2f, 0.3f, 0.4f};
    original->tint8 = {1, 2, 3, 4};
    original->side = ContentTest::Side::Player;
    original->sides = {ContentTest::Side::Player, ContentTest::Side::Enemy};
    original->flags = {false, true};
    original->words = {"x", "y"};
    original->grid = {{1}, {2, 3}};
    original->delay = {0.25f, 0.75f};
    original->steps = {{0.2f, {1, 2}, {ContentTest::Side::Player}}, {1.0f, {}, {}}};
    original->target = b;
    original->points = {a, b};
    original->peer = b->GetComponent<AllFields>();
    original->settings = _assets.Load<ContentTest::Settings>("settings/test.json");
    auto say = std::make_unique<ContentTest::Say>();
    say->text = "go";
    // Puts one owned object inside another, so the writer has to follow ownership more than one
    // level down.
    say->then.push_back(std::make_unique<ContentTest::Wait>());
    original->behaviour = std::move(say);
    original->behaviours.push_back(std::make_unique<ContentTest::Wait>());

    const json written = WrittenFields();
    // The first scene is not destroyed, so original stays valid for the comparisons below, while
    // _roots now holds the second root.
    AllFields* reread = Load(written);
    ASSERT_NE(reread, nullptr);
    ASSERT_NE(reread, original);
    // Compares the complete set of fields, including those not checked one by one below.
    EXPECT_EQ(WrittenFields(), written);
    EXPECT_EQ(reread->label, original->label);
    EXPECT_EQ(reread->ratio, original->ratio);
    EXPECT_EQ(reread->precise, original->precise);
    EXPECT_EQ(reread->total, original->total);
    EXPECT_EQ(reread->lives, original->lives);
    EXPECT_EQ(reread->offset2.y, original->offset2.y);
    EXPECT_EQ(reread->cell2.x, original->cell2.x);
    // The expected node is the B of the second scene, not the b that was assigned above.
    EXPECT_EQ(reread->target.Get(), _roots.front()->Find("B")) << "paths resolve in the new document";
    EXPECT_EQ(reread->settings.Get(), original->settings.Get()) << "an asset is loaded once and shared";
    ASSERT_NE(dynamic_cast<ContentTest::Say*>(reread->behaviour.get()), nullptr);
    // Owned objects are the opposite of assets: each load makes its own.
    EXPECT_NE(reread->behaviour.get(), original->behaviour.get());
}

// The name is the file name without folder or extension. The step leaves out "delay", which comes
// back written in full with zeros.
TEST_F(FieldRoundTrip, AssetsRoundTripThroughTheirDocuments) {
    _assets.AddSource("settings/main.json", R"({"type": "Settings", "fields": {"level": 2,
        "steps": [{"target": 1, "picks": ["Player", "Player"]}], "fallback": "settings/test.json"}})");
    auto* settings = _assets.Load<ContentTest::Settings>("settings/main.json");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Name(), "main");
    EXPECT_EQ(settings->Path(), "settings/main.json");
    // Loading a path again gives the same object, so comparing pointers is enough.
    EXPECT_EQ(settings->fallback.Get(), _assets.Load<ContentTest::Settings>("settings/test.json"));
    const json written = Engine::WriteAssetDocument(*settings, Engine::TypeRegistry::Shared(), &_assets);
    EXPECT_EQ(written, json::parse(R"({"type": "Settings", "fields": {"level": 2, "steps": [{"target": 1.0,
        "delay": {"min": 0.0, "max": 0.0}, "picks": ["Player", "Player"]}], "fallback": "settings/test.json"}})"));
}

} // namespace
