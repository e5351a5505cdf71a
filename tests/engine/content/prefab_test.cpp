/*
 * Instantiates a tree prefab and a grove that nests three instances of it, then checks the nodes,
 * component fields and lifecycle counters that result. A prefab document is loaded once as an
 * inactive template; an instance copies it, takes its overrides and has its references wired
 * before OnCreate runs. Further tests follow assets that point at templates and are written back
 * to the same JSON, and a scene whose roots refer to each other. The fixture gives each test its
 * own database with both documents already added.
 */
#include "content_test_types.h"

#include "engine/content/asset_database.h"
#include "engine/content/document_writer.h"
#include "engine/scene/scene.h"
#include "log_capture.h"
#include "math_print.h"
#include "test_scene.h"

#include <gtest/gtest.h>

namespace {

using ContentTest::Probe;

// A tree whose root refers into itself, and a grove with two instances of it: the first with overrides
// on its root and on a child (one of them pointing into the grove), the second moved and turned.
constexpr const char* kTree = R"({"nodes": [{
    "name": "Tree", "tag": "Obstacle", "layer": 3,
    "components": [{"type": "Probe", "fields": {"value": 1, "target": "Tree/Crown", "partner": "Tree/Crown"}}],
    "children": [{"name": "Crown", "position": [0, 2, 0],
                  "components": [{"type": "Probe", "fields": {"value": 2, "target": "Tree"}}]}]}]})";

// Two kinds of path meet here. References in fields start at the document's root name, as in
// Grove/Left/Crown, while the "node" of an override starts below the instance root, as in Crown,
// and is left out for the root itself. The grove's own Probe names nodes that come later in the
// text, so references can be resolved only once the children exist.
constexpr const char* kGrove = R"({"nodes": [{
    "name": "Grove",
    "components": [{"type": "Probe", "fields": {"target": "Grove/Left/Crown", "partner": "Grove/Right"}}],
    "children": [
        {"prefab": "prefabs/tree.json", "name": "Left", "position": [-4, 0, 0],
         "overrides": [{"type": "Probe", "fields": {"value": 10}},
                       {"node": "Crown", "type": "Probe", "fields": {"value": 20, "target": "Grove/Right"}}]},
        {"prefab": "prefabs/tree.json", "name": "Right", "position": [4, 0, 0], "rotation": [0, 90, 0],
         "children": [{"name": "Sign"}]},
        {"prefab": "prefabs/tree.json", "name": "Felled", "active": false}
    ]}]})";

class Prefabs : public TestSupport::SceneTest {
protected:
    Prefabs() {
        ContentTest::RegisterTestTypes(Engine::TypeRegistry::Shared());
        _assets.AddSource("prefabs/tree.json", kTree);
        _assets.AddSource("prefabs/grove.json", kGrove);
    }
    // An empty path stands for the root itself. Null comes back both for a missing node and for a
    // node without a Probe, and root must not be null.
    static Probe* ProbeAt(Engine::Node* root, const char* path) {
        Engine::Node* node = *path ? root->Find(path) : root;
        return node ? node->GetComponent<Probe>() : nullptr;
    }

    Engine::AssetDatabase _assets{"unused"};
};

TEST_F(Prefabs, NestedInstancesTakeTheirOverridesAndPointIntoThemselves) {
    // The position given here is for the grove's root; the instances keep the local positions from
    // the document.
    Engine::Node* grove =
        _assets.Instantiate("prefabs/grove.json", GetScene(), nullptr, {0, 0, 10}, Engine::Quat::Identity());
    ASSERT_NE(grove, nullptr);
    Probe* left = ProbeAt(grove, "Left");
    Probe* leftCrown = ProbeAt(grove, "Left/Crown");
    Probe* right = ProbeAt(grove, "Right");
    Probe* rightCrown = ProbeAt(grove, "Right/Crown");
    ASSERT_TRUE(left && leftCrown && right && rightCrown);

    // The override names just "value", so Left's Probe gets 10 while its target and partner still
    // come from the template.
    EXPECT_EQ(left->value, 10) << "override on the instance root";
    EXPECT_EQ(leftCrown->value, 20) << "override on a child";
    EXPECT_EQ(right->value, 1) << "the template's value where nothing overrides it";
    EXPECT_EQ(rightCrown->value, 2);

    EXPECT_EQ(left->target.Get(), grove->Find("Left/Crown"))
        << "a tree's own references point into its instance";
    EXPECT_EQ(left->partner.Get(), leftCrown);
    // The template spells this reference Tree/Crown, yet the instance is named Right: the link
    // follows the copied node, not the name.
    EXPECT_EQ(right->target.Get(), grove->Find("Right/Crown"));
    EXPECT_EQ(right->partner.Get(), rightCrown);
    EXPECT_EQ(rightCrown->target.Get(), grove->Find("Right"));
    // Replaces the template's own "Tree" reference, which would have led to Left, as it leads to
    // Right for the other crown just above.
    EXPECT_EQ(leftCrown->target.Get(), grove->Find("Right")) << "an override may point anywhere in the grove";
    EXPECT_EQ(ProbeAt(grove, "")->target.Get(), grove->Find("Left/Crown"));
    EXPECT_EQ(ProbeAt(grove, "")->partner.Get(), right);

    // The grove document gives no tag or layer, so both values come from the template.
    EXPECT_EQ(grove->Find("Left")->Tag(), "Obstacle");
    EXPECT_EQ(grove->Find("Left")->Layer(), 3);
    EXPECT_EQ(grove->Position(), Engine::Vec3(0, 0, 10));
    EXPECT_EQ(grove->Find("Left")->LocalPosition(), Engine::Vec3(-4, 0, 0));
    EXPECT_EQ(grove->Find("Right/Crown")->LocalPosition(), Engine::Vec3(0, 2, 0));
    // Compared by angle with a small tolerance, because rotations are held as rounded
    // floating-point numbers.
    EXPECT_LT(Engine::Quat::Angle(grove->Find("Right")->LocalRotation(), Engine::Quat::Euler(0, 90, 0)),
              1e-3f);
    ASSERT_NE(grove->Find("Right/Sign"), nullptr) << "an instance may add children";
    // Crown from the template plus the added Sign; added children do not replace the template's.
    EXPECT_EQ(grove->Find("Right")->ChildCount(), 2u);
}

TEST_F(Prefabs, OnCreateRunsOnceAfterEveryFieldIsSetAndInactiveInstancesWait) {
    Engine::Node* grove = _assets.Instantiate("prefabs/grove.json", GetScene());
    ASSERT_NE(grove, nullptr);
    // Felled is left out because it is inactive and is checked separately below.
    for (const char* path : {"", "Left", "Left/Crown", "Right", "Right/Crown"}) {
        SCOPED_TRACE(path);
        Probe* probe = ProbeAt(grove, path);
        EXPECT_EQ(probe->creates, 1);
        EXPECT_EQ(probe->enables, 1);
        // For Left both numbers must be 10. Had the override come after OnCreate, the recorded one
        // would still be the template's 1.
        EXPECT_EQ(probe->createdWithValue, probe->value) << "fields and overrides are set before OnCreate";
    }
    EXPECT_TRUE(ProbeAt(grove, "Left")->partnerSetAtCreate);
    Probe* felled = ProbeAt(grove, "Felled");
    EXPECT_EQ(felled->creates, 0) << "an inactive instance stays out of the lifecycle";
    grove->Find("Felled")->SetActive(true);
    // The count rises inside SetActive itself; no frame has run yet.
    EXPECT_EQ(felled->creates, 1);

    Frame();
    EXPECT_EQ(ProbeAt(grove, "Left")->updates, 1)
        << "components made by name still get their per-frame hooks";

    // Gives the template behind the instances above, so its zero count shows that making and
    // running instances never started it.
    Engine::Prefab* tree = _assets.LoadPrefab("prefabs/tree.json");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->RootComponent<Probe>()->creates, 0) << "templates never run";
    EXPECT_FALSE(tree->Root()->ActiveInHierarchy());
}

TEST_F(Prefabs, EveryInstanceIsIndependentAndTemplatesAreLoadedOnce) {
    Engine::Node* first = _assets.Instantiate("prefabs/tree.json", GetScene());
    Engine::Node* second = _assets.Instantiate("prefabs/tree.json", GetScene());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Name(), "Tree");
    EXPECT_EQ(second->Name(), "Tree");
    // Guards against a reference left pointing at the template or at the first instance.
    EXPECT_EQ(ProbeAt(second, "")->target.Get(), second->Find("Crown"));
    ProbeAt(first, "")->value = 99;
    EXPECT_EQ(ProbeAt(second, "")->value, 1);
    // The same pointer for both spellings: the path is brought to one form before lookup, so "./"
    // does not load a second template.
    EXPECT_EQ(_assets.LoadPrefab("prefabs/tree.json"), _assets.LoadPrefab("./prefabs/tree.json"));
    EXPECT_EQ(_assets.Templates().RootCount(), 1u);
}

TEST_F(Prefabs, AssetsReferToTemplatesByPrefabPath) {
    // A template reference is an object with the prefab path and, for a node below the root, its
    // "node" path. The plain "prefab" field takes just the path.
    _assets.AddSource("settings/catalogue.json", R"({"type": "Catalogue", "fields": {
        "templates": [{"prefab": "prefabs/tree.json"}, {"prefab": "prefabs/tree.json", "node": "Crown"}],
        "crown": {"prefab": "prefabs/tree.json", "node": "Crown"},
        "prefab": "prefabs/grove.json"}})");
    auto* catalogue = _assets.Load<ContentTest::Catalogue>("settings/catalogue.json");
    ASSERT_NE(catalogue, nullptr);
    Engine::Prefab* tree = _assets.LoadPrefab("prefabs/tree.json");
    ASSERT_EQ(catalogue->templates.size(), 2u);
    // Points at the template's own component, not at a copy; the list holds components, so the
    // Probe is picked from the named node.
    EXPECT_EQ(catalogue->templates[0].Get(), tree->RootComponent<Probe>());
    EXPECT_EQ(catalogue->templates[1].Get(), tree->Root()->Find("Crown")->GetComponent<Probe>());
    EXPECT_EQ(catalogue->crown.Get(), tree->Root()->Find("Crown"));
    EXPECT_EQ(catalogue->prefab.Get(), _assets.LoadPrefab("prefabs/grove.json"));

    const nlohmann::json written =
        Engine::WriteAssetDocument(*catalogue, Engine::TypeRegistry::Shared(), &_assets);
    // Compares parsed values, so spacing and key order do not matter. The root reference must come
    // back without a "node" key.
    EXPECT_EQ(written, nlohmann::json::parse(R"({"type": "Catalogue", "fields": {
        "templates": [{"prefab": "prefabs/tree.json"}, {"prefab": "prefabs/tree.json", "node": "Crown"}],
        "crown": {"prefab": "prefabs/tree.json", "node": "Crown"},
        "prefab": "prefabs/grove.json"}})"));
}

TEST_F(Prefabs, ASceneDocumentCompletesAllItsRootsTogether) {
    // Game stands first but its partner lies under Level, the second root. The instance has no
    // name of its own and keeps the template's "Tree".
    _assets.AddSource("scenes/race.json", R"({"nodes": [
        {"name": "Game", "components": [{"type": "Probe", "fields": {"value": 5, "partner": "Level/Tree"}}]},
        {"name": "Level", "children": [{"prefab": "prefabs/tree.json"}]}]})");
    std::vector<Engine::Node*> roots;
    // The last argument receives the new roots in document order, so roots[0] is Game and roots[1]
    // is Level.
    ASSERT_TRUE(_assets.LoadScene("scenes/race.json", GetScene(), nullptr, &roots));
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(GetScene().Find("Level/Tree/Crown"), roots[1]->Find("Tree/Crown"));
    Probe* game = roots[0]->GetComponent<Probe>();
    EXPECT_TRUE(game->partnerSetAtCreate)
        << "a later root exists and is wired before the first one is created";
    EXPECT_EQ(game->partner.Get(), ProbeAt(roots[1], "Tree"));
    EXPECT_EQ(game->createdWithValue, 5);
}

} // namespace
