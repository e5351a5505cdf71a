/*
 * Checks the JSON schemas generated from a type registry, and that the loaders accept documents
 * that name such a schema. The fixture registers the test types and then generates the schemas,
 * held as a map from file name to JSON. Most tests look up one place in a schema and compare it
 * with the expected JSON: which files exist, how field kinds are described, how owned objects
 * refer to their types, and which forms a reference may take. The last test loads small documents
 * through an asset database that uses the same registry.
 */
#include "content_test_types.h"

#include "engine/content/asset_database.h"
#include "engine/content/content_schemas.h"
#include "engine/scene/scene.h"
#include "log_capture.h"
#include "test_scene.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

class ContentSchemasTest : public TestSupport::SceneTest {
protected:
    ContentSchemasTest() {
        // The types must be registered before the schemas are generated, since the schemas are
        // built from what the registry holds at that moment.
        ContentTest::RegisterTestTypes(_registry);
        _schemas = Engine::ContentSchemas(_registry);
    }

    // Throws for an unknown file name, which fails the test. The result is const, so reading a key
    // with [] adds nothing and requires the key to exist.
    const json& Schema(const std::string& file) const { return _schemas.at(file); }

    Engine::TypeRegistry _registry;
    std::map<std::string, json> _schemas;
};

TEST_F(ContentSchemasTest, OneSchemaPerAssetTypeAndPerNodeDocumentKind) {
    std::vector<std::string> files;
    for (const auto& [file, schema] : _schemas) {
        files.push_back(file);
        // The empty default turns a missing key into a failed comparison with the file name in the
        // message, not an exception.
        EXPECT_EQ(schema.value("$schema", ""), "https://json-schema.org/draft/2020-12/schema") << file;
    }
    // The map iterates in sorted order, and capital letters sort before small ones, so the asset
    // types come before prefab and scene.
    EXPECT_EQ(files,
              (std::vector<std::string>{"Catalogue.schema.json", "OtherSettings.schema.json",
                                        "Settings.schema.json", "prefab.schema.json", "scene.schema.json"}));
    // A prefab has a single root node, so its list is limited to one; a scene may have several
    // roots and carries no limit.
    EXPECT_EQ(Schema("prefab.schema.json")["properties"]["nodes"]["maxItems"], 1);
    EXPECT_FALSE(Schema("scene.schema.json")["properties"]["nodes"].contains("maxItems"));
    EXPECT_EQ(Schema("Settings.schema.json")["properties"]["type"]["const"], "Settings");
}

// Each declared field kind as the schema of a component in a node document.
TEST_F(ContentSchemasTest, FieldsKeepTheirKindsBoundsNamesAndNesting) {
    const json& prefab = Schema("prefab.schema.json");
    const json& fields = prefab["$defs"]["AllFields"];
    // Rejects keys that are not declared fields, so a misspelled field name is an error under the
    // schema.
    EXPECT_EQ(fields["additionalProperties"], false);
    // The pointer is relative to the AllFields definition. It may select a whole field, as for
    // flag, or just one key inside it, as for the item type of cell2.
    struct Case {
        const char* pointer;
        json expected;
    };
    // A vector of three numbers is an array whose minimum and maximum length are both 3, so
    // shorter and longer arrays are refused.
    const json number3 = {
        {"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 3}};
    const Case cases[] = {
        {"/properties/flag", {{"type", "boolean"}}},
        {"/properties/count", {{"type", "integer"}, {"minimum", -100}, {"maximum", 100}}},
        {"/properties/offset3", number3},
        {"/properties/cell2/items/type", "integer"},
        {"/properties/tint/type", json::array({"array", "string"})},
        {"/properties/tint8/items/maximum", 255},
        {"/properties/side", {{"enum", json::array({"Enemy", "Player"})}}},
        {"/properties/sides/items", {{"enum", json::array({"Enemy", "Player"})}}},
        {"/properties/flags/items", {{"type", "boolean"}}},
        {"/properties/grid/items/items/type", "integer"},
        {"/properties/delay", {{"$ref", "#/$defs/Span"}}},
        {"/properties/steps/items", {{"$ref", "#/$defs/Step"}}},
        {"/properties/target/type", json::array({"string", "object", "null"})},
        {"/properties/points/items/required", json::array({"prefab"})},
        {"/properties/settings/type", json::array({"string", "null"})},
        {"/properties/behaviour", {{"$ref", "#/$defs/any.ContentTest.Behaviour"}}},
        {"/properties/behaviours/items", {{"$ref", "#/$defs/any.ContentTest.Behaviour"}}},
    };
    for (const Case& c : cases) {
        // at() throws if the pointer leads nowhere, so a field missing from the schema cannot pass
        // unnoticed.
        EXPECT_EQ(fields.at(json::json_pointer(c.pointer)), c.expected) << c.pointer;
    }
    // Step is a definition of its own that the steps list refers to, so its bounds are checked
    // there and not below AllFields.
    EXPECT_EQ(prefab["$defs"]["Step"]["properties"]["target"],
              (json{{"type", "number"}, {"minimum", 0.0}, {"maximum", 1.0}}));
    EXPECT_EQ(prefab["$defs"]["Step"]["properties"]["delay"], (json{{"$ref", "#/$defs/Span"}}));
}

TEST_F(ContentSchemasTest, OwnedObjectsNameEveryRegisteredTypeOfTheirBaseAndMayHoldThemselves) {
    const json& defs = Schema("prefab.schema.json")["$defs"];
    const json& any = defs["any.ContentTest.Behaviour"];
    EXPECT_EQ(any["type"], json::array({"object", "null"}));
    // The owned object carries its type name next to its fields, and null stands for no object.
    EXPECT_EQ(any["properties"]["type"]["enum"], json::array({"Say", "Wait"}));
    // One entry for each of the two types. The then part of the first ties the fields to the Say
    // definition, so which fields are allowed depends on the chosen type.
    ASSERT_EQ(any["allOf"].size(), 2u);
    EXPECT_EQ(any["allOf"][0]["then"]["properties"]["fields"], (json{{"$ref", "#/$defs/Say"}}));
    // Say holds a list of behaviours: the recursion ends in a reference to the same definition.
    EXPECT_EQ(defs["Say"]["properties"]["then"]["items"],
              (json{{"$ref", "#/$defs/any.ContentTest.Behaviour"}}));
    EXPECT_EQ(defs["Wait"]["properties"]["seconds"], (json{{"type", "number"}}));
}

// Asset files have no document around them, so node references are prefab templates only.
TEST_F(ContentSchemasTest, ReferencesTakeTheFormsTheLoaderAcceptsInEachDocumentKind) {
    // The crown field takes an object or null, without the plain string that target in AllFields
    // also allows. The prefab field is the one that takes a string.
    const json& catalogue = Schema("Catalogue.schema.json")["$defs"]["Catalogue"]["properties"];
    EXPECT_EQ(catalogue["crown"]["type"], json::array({"object", "null"}));
    EXPECT_EQ(catalogue["templates"]["items"]["type"], json::array({"object", "null"}));
    EXPECT_EQ(catalogue["prefab"]["type"], json::array({"string", "null"}));
    const json& component = Schema("prefab.schema.json")["$defs"]["component"];
    EXPECT_EQ(component["required"], json::array({"type"}));
    // Say and Wait are missing from this list: they are objects owned by a field and cannot stand
    // as components on a node.
    EXPECT_EQ(component["properties"]["type"]["enum"], json::array({"AllFields", "Probe"}));
}

// The loader ignores the key by which a file names its schema, in every document kind.
TEST_F(ContentSchemasTest, LoadersAcceptTheSchemaKey) {
    // Uses the fixture's registry, so OtherSettings is known to the loader under the name the
    // document gives.
    Engine::AssetDatabase assets("", _registry);
    TestSupport::LogCapture log;
    assets.AddSource("settings/on.json",
                     R"({"$schema": "../schema/OtherSettings.schema.json", "type": "OtherSettings",
                         "fields": {"on": true}})");
    assets.AddSource("prefabs/probe.json",
                     R"({"$schema": "../schema/prefab.schema.json", "nodes": [{"name": "Probe"}]})");
    assets.AddSource(
        "scenes/two.json",
        R"({"$schema": "../schema/scene.schema.json", "nodes": [{"name": "A"}, {"name": "B"}]})");
    ASSERT_NE(assets.Load<ContentTest::OtherSettings>("settings/on.json"), nullptr);
    EXPECT_TRUE(assets.Load<ContentTest::OtherSettings>("settings/on.json")->on);
    EXPECT_NE(assets.LoadPrefab("prefabs/probe.json"), nullptr);
    // Check returns an optional that is empty when it has no problem to report; the scene is
    // checked here without being instantiated.
    EXPECT_FALSE(assets.Check("scenes/two.json").has_value());
    // Looked at last, so it covers the settings, the prefab and the scene together: the extra key
    // must not cause even a logged error.
    EXPECT_TRUE(log.Errors().empty());
}

} // namespace
