/*
 * Loads assets and prefabs from text held by an AssetDatabase, replaces that text with AddSource
 * and calls Reload, then checks what changed and where references point. A plain asset changes
 * inside the same object, while a prefab is built again together with the prefabs that instance
 * it, and references into it are moved over. A failed reload must leave the loaded state as it
 * was. Reload acts on files loaded before, so a test loads first, then swaps the source, then
 * reloads.
 */
#include "content_test_types.h"

#include "engine/content/asset_database.h"
#include "engine/scene/scene.h"
#include "log_capture.h"
#include "test_scene.h"

#include <gtest/gtest.h>

namespace {

using ContentTest::Catalogue;
using ContentTest::Probe;
using ContentTest::Settings;

constexpr const char* kTree = R"({"nodes": [{"name": "Tree",
    "components": [{"type": "Probe", "fields": {"value": 1}}],
    "children": [{"name": "Crown", "components": [{"type": "Probe", "fields": {"value": 2}}]}]}]})";
// Same node names and structure as kTree, with values 5 and 6 in place of 1 and 2, so a value read
// through ValueAt tells which version a node was built from.
constexpr const char* kTallTree = R"({"nodes": [{"name": "Tree",
    "components": [{"type": "Probe", "fields": {"value": 5}}],
    "children": [{"name": "Crown", "components": [{"type": "Probe", "fields": {"value": 6}}]}]}]})";
constexpr const char* kGrove = R"({"nodes": [{"name": "Grove",
    "children": [{"prefab": "prefabs/tree.json", "name": "Left"}]}]})";
// Refers to the tree in three ways: through its root in the list, through an inner node named by
// "node", and as a whole prefab.
constexpr const char* kCatalogue = R"({"type": "Catalogue", "fields": {
    "templates": [{"prefab": "prefabs/tree.json"}], "crown": {"prefab": "prefabs/tree.json", "node": "Crown"},
    "prefab": "prefabs/tree.json"}})";

class ContentReload : public TestSupport::SceneTest {
protected:
    // Handing over the sources loads nothing yet; the tests decide which files become known to the
    // database.
    ContentReload() {
        ContentTest::RegisterTestTypes(Engine::TypeRegistry::Shared());
        _assets.AddSource("prefabs/tree.json", kTree);
        _assets.AddSource("prefabs/grove.json", kGrove);
        _assets.AddSource("catalogue.json", kCatalogue);
        _assets.AddSource("settings/a.json", R"({"type": "Settings", "fields": {"level": 3}})");
        _assets.AddSource("settings/b.json",
                          R"({"type": "Settings", "fields": {"level": 1, "fallback": "settings/a.json"}})");
    }
    // An empty path means the root itself. A missing node or component gives -1, which none of the
    // documents here uses as a value, so it cannot pass for a hit. With a path, root must not be
    // null.
    static int ValueAt(Engine::Node* root, const char* path) {
        Engine::Node* node = *path ? root->Find(path) : root;
        Probe* probe = node ? node->GetComponent<Probe>() : nullptr;
        return probe ? probe->value : -1;
    }

    Engine::AssetDatabase _assets{"unused"};
};

TEST_F(ContentReload, PlainAssetChangesInPlaceAndKeepsItsReferrers) {
    auto* a = _assets.Load<Settings>("settings/a.json");
    auto* b = _assets.Load<Settings>("settings/b.json");
    ASSERT_TRUE(a && b);
    _assets.AddSource("settings/a.json", R"({"type": "Settings", "fields": {"level": 7}})");

    const auto result = _assets.Reload("settings/a.json");

    EXPECT_FALSE(result.error);
    // b is not listed although it refers to a: the object stays at its address, so its referrer
    // needs no work.
    EXPECT_EQ(result.inPlace, std::vector<std::string>{"settings/a.json"});
    EXPECT_TRUE(result.rebuilt.empty());
    EXPECT_EQ(_assets.Load<Settings>("settings/a.json"), a) << "the same object";
    EXPECT_EQ(a->level, 7);
    EXPECT_EQ(b->fallback.Get(), a);
}

TEST_F(ContentReload, BrokenFileReportsAndKeepsWhatWasLoaded) {
    auto* a = _assets.Load<Settings>("settings/a.json");
    Engine::Node* grove = _assets.Instantiate("prefabs/grove.json", GetScene());
    ASSERT_TRUE(a && grove);
    Engine::Node* treeRoot = _assets.LoadPrefab("prefabs/tree.json")->Root();

    struct Case {
        const char* path;
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"settings/a.json", R"({"type": "Settings", "fields": {"level": -2}})", "settings/a.json"},
        {"settings/a.json", R"({"type": "OtherSettings", "fields": {}})", "changed its type"},
        {"settings/a.json", R"({"type": "Settings", "fields": {"level": 4)", "line 1"},
        {"prefabs/tree.json", R"({"nodes": [{"name": "Tree", "components": [{"type": "Nope"}]}]})", "Nope"},
        // The tree loads, but the grove that instances it no longer does: neither changes.
        {"prefabs/grove.json", R"({"nodes": [{"name": "Grove", "children": [{"prefab": "missing.json"}]}]})",
         "missing.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TestSupport::LogCapture log;
        _assets.AddSource(c.path, c.text);
        const auto result = _assets.Reload(c.path);
        ASSERT_TRUE(result.error);
        EXPECT_NE(result.error->Text().find(c.problem), std::string::npos) << result.error->Text();
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0], result.error->Text());
        EXPECT_TRUE(result.inPlace.empty() && result.rebuilt.empty());
        EXPECT_EQ(a->level, 3);
        EXPECT_EQ(_assets.LoadPrefab("prefabs/tree.json")->Root(), treeRoot);
        EXPECT_EQ(ValueAt(treeRoot, ""), 1);
        EXPECT_EQ(_assets.ErrorOf(c.path), nullptr) << "the old file stays loaded";
        // Puts the good text back before the next case, since a broken tree left in the database
        // could spoil the grove case. The std::string makes the comparison go by content and not
        // by pointer.
        _assets.AddSource(c.path, c.path == std::string("settings/a.json")
                                      ? R"({"type": "Settings", "fields": {"level": 3}})"
                                      : (c.path == std::string("prefabs/tree.json") ? kTree : kGrove));
    }
}

TEST_F(ContentReload, PrefabRebuildsWithItsInstancersAndMovesReferences) {
    auto* catalogue = _assets.Load<Catalogue>("catalogue.json");
    Engine::Prefab* grove = _assets.LoadPrefab("prefabs/grove.json");
    ASSERT_TRUE(catalogue && grove);
    // A live object holding a template node, as a pool or a level loader does.
    Engine::Node* holder = GetScene().CreateNode("Holder");
    auto* probe = holder->AddComponent<Probe>();
    probe->target = _assets.LoadPrefab("prefabs/tree.json")->Root()->Find("Crown");

    _assets.AddSource("prefabs/tree.json", kTallTree);
    // The holder is in a scene and not in the database, so the scene is passed along for its
    // references to be found and moved.
    Engine::Scene* live[] = {&GetScene()};
    const auto result = _assets.Reload("prefabs/tree.json", live);

    ASSERT_FALSE(result.error) << result.error->Text();
    // The tree comes first because the grove copies from it; in the other order the grove would
    // copy the old tree.
    EXPECT_EQ(result.rebuilt, (std::vector<std::string>{"prefabs/tree.json", "prefabs/grove.json"}));
    Engine::Prefab* tree = _assets.LoadPrefab("prefabs/tree.json");
    ASSERT_TRUE(tree && tree->Root());
    EXPECT_EQ(ValueAt(tree->Root(), ""), 5);
    Engine::Prefab* newGrove = _assets.LoadPrefab("prefabs/grove.json");
    ASSERT_TRUE(newGrove && newGrove->Root());
    EXPECT_EQ(ValueAt(newGrove->Root(), "Left/Crown"), 6) << "the instancing prefab copied the new tree";

    ASSERT_EQ(catalogue->templates.size(), 1u);
    EXPECT_EQ(catalogue->templates[0].Get(), tree->Root()->GetComponent<Probe>());
    EXPECT_EQ(catalogue->crown.Get(), tree->Root()->Find("Crown"));
    EXPECT_EQ(catalogue->prefab.Get(), tree);
    EXPECT_EQ(probe->target.Get(), tree->Root()->Find("Crown"));
    Engine::Node* copy = _assets.Instantiate("prefabs/grove.json", GetScene());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ValueAt(copy, "Left"), 5);
}

// The source is registered but was not loaded, so Reload has nothing to replace: it reports no
// error, and the file does not become known through the call.
TEST_F(ContentReload, FileNothingAskedForIsLeftAlone) {
    const auto result = _assets.Reload("settings/a.json");
    EXPECT_FALSE(result.error);
    EXPECT_TRUE(result.inPlace.empty() && result.rebuilt.empty());
    EXPECT_FALSE(_assets.IsKnown("settings/a.json"));
}

} // namespace
