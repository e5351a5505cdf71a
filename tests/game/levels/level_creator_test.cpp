/*
 * Checks that a level creator turns a template into an independent live copy and keeps at most one
 * copy as the current level. Each `Create` marks the previous copy for destruction and makes the
 * new one current at once, while the old node disappears only when the frame ends. The tests
 * therefore look at the state both before and after `Frame()`, and hold old nodes through
 * `Engine::Ref`, which turns false when its node is gone. The later tests run the same creator on
 * shipped templates and on a level with a tree.
 */
#include "log_capture.h"
#include "shipped_content.h"
#include "test_scene.h"

#include "engine/content/prefab.h"
#include "engine/physics/box_collider.h"
#include "game/level/level_creator.h"
#include "game/level/level_info.h"
#include "game/level/level_types.h"
#include "game/obstacles/hide_obstacle_animation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Level::LevelCreator;
using Level::LevelInfo;

class LevelCopies : public TestSupport::SceneTest {
protected:
    // No shipped content is loaded by this fixture, so it puts the level types into the shared
    // registry itself before any test makes a copy.
    LevelCopies() { Level::RegisterLevelTypes(Engine::TypeRegistry::Shared()); }

    // A template root at a place of its own, with a start marker and one spawn point named by its LevelInfo.
    LevelInfo* MakeTemplate(const std::string& name, Engine::Vec3 position) {
        Engine::Node* root = GetScene().CreateNode(name);
        root->SetPosition(position);
        // The quarter turn, like a position away from the origin, makes the pose check meaningful:
        // a copy left at the default pose would not match.
        root->SetRotation(Engine::Quat::Euler(0, 90, 0));
        Engine::Node* start = GetScene().CreateNode("Start", root);
        auto* info = root->AddComponent<LevelInfo>();
        info->startPoint = start;
        info->spawnPoints.emplace_back(GetScene().CreateNode("Spawn", root));
        return info;
    }

    LevelCreator creator{GetScene()};
};

TEST_F(LevelCopies, ACopyStandsWhereItsTemplateStandsAndNamesItsOwnPieces) {
    LevelInfo* source = MakeTemplate("Meadow", {3, 0, 5});

    LevelInfo* copy = creator.Create(source);

    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(creator.Level(), copy);
    // The copy is a root node of its own, not a child of the template, so its pose has to be
    // carried over explicitly.
    EXPECT_EQ(copy->GetNode().Parent(), nullptr);
    EXPECT_EQ(copy->GetNode().Position(), source->GetNode().Position());
    EXPECT_EQ(copy->GetNode().Rotation(), source->GetNode().Rotation());
    // The copied `LevelInfo` must name the copy's children. If it still named the template's,
    // racers would be placed by another level's markers.
    EXPECT_EQ(copy->StartPoint(), copy->GetNode().Find("Start"));
    ASSERT_EQ(copy->SpawnPoints().size(), 1u);
    EXPECT_EQ(copy->SpawnPoints()[0].Get(), copy->GetNode().Find("Spawn"));
}

TEST_F(LevelCopies, EachCreateDestroysThePreviousCopyAtTheEndOfTheFrame) {
    LevelInfo* meadow = MakeTemplate("Meadow", {});
    LevelInfo* hill = MakeTemplate("Hill", {0, 0, 200});

    LevelInfo* first = creator.Create(meadow);
    ASSERT_NE(first, nullptr);
    // A raw pointer would dangle after the frame; the reference can still be tested then.
    Engine::Ref<Engine::Node> firstNode = &first->GetNode();
    // No frame runs between the two calls, so both copies exist for a moment and `Level()` must
    // already answer with the newer one.
    LevelInfo* second = creator.Create(hill); // same frame
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(creator.Level(), second) << "the second copy is the level at once";
    EXPECT_TRUE(firstNode->IsDestroying());

    Frame();
    EXPECT_FALSE(firstNode) << "the first copy is gone after the frame";
    EXPECT_EQ(creator.Level(), second);
    EXPECT_FALSE(second->GetNode().IsDestroying());
}

// Passing null is a valid way to clear the level: the live copy is destroyed, nothing replaces it,
// and a second null call has nothing to do.
TEST_F(LevelCopies, AnAbsentTemplateOnlyDestroysTheLiveCopy) {
    LevelInfo* copy = creator.Create(MakeTemplate("Meadow", {}));
    ASSERT_NE(copy, nullptr);
    Engine::Ref<Engine::Node> copyNode = &copy->GetNode();

    EXPECT_EQ(creator.Create(nullptr), nullptr);
    EXPECT_EQ(creator.Level(), nullptr) << "a copy being destroyed counts as absent";
    Frame();
    EXPECT_FALSE(copyNode);
    EXPECT_EQ(creator.Level(), nullptr);
    EXPECT_EQ(creator.Create(nullptr), nullptr) << "nothing left to destroy";
}

TEST_F(LevelCopies, ACopyDestroyedElsewhereIsNotDestroyedAgain) {
    LevelInfo* copy = creator.Create(MakeTemplate("Meadow", {}));
    ASSERT_NE(copy, nullptr);
    // Destroyed through the scene, behind the creator's back. The creator must notice that its
    // copy is gone and not try to destroy it on the next `Create`.
    GetScene().Destroy(&copy->GetNode());
    Frame();
    EXPECT_EQ(creator.Level(), nullptr);
    // Starts after the outside destruction, so only errors from the second `Create` are counted.
    TestSupport::LogCapture log;
    EXPECT_NE(creator.Create(MakeTemplate("Hill", {})), nullptr);
    EXPECT_TRUE(log.Errors().empty());
}

// The shipped templates, copied as the level loader copies them.
class ShippedLevels : public TestSupport::SceneTest, public ::testing::WithParamInterface<const char*> {
protected:
    TestSupport::ShippedContent _content;
    Engine::AssetDatabase& _assets = _content.assets;
};

// These are the pieces and orderings a shipped level must keep along z: spawns before the start,
// the start before the finish, and the rafts after it. The test runs once per template path.
TEST_P(ShippedLevels, ACopyHasGroundLanesFinishTriggerRaftsAndOneSpawnPerLane) {
    Engine::Prefab* prefab = _assets.LoadPrefab(GetParam());
    ASSERT_NE(prefab, nullptr);
    LevelCreator creator(GetScene());
    LevelInfo* level = creator.Create(prefab->RootComponent<LevelInfo>());
    ASSERT_NE(level, nullptr);
    Engine::Node& root = level->GetNode();

    ASSERT_NE(level->StartPoint(), nullptr);
    ASSERT_NE(level->FinishPoint(), nullptr);
    ASSERT_NE(level->CameraFinishPoint(), nullptr);
    EXPECT_LT(level->StartPoint()->Position().z, level->FinishPoint()->Position().z);
    ASSERT_EQ(level->SpawnPoints().size(), 3u);
    for (size_t lane = 0; lane < 3; ++lane) {
        Engine::Node* spawn = level->SpawnPoints()[lane].Get();
        ASSERT_NE(spawn, nullptr);
        EXPECT_EQ(spawn->Parent(), root.Find("Spawns"));
        // Spawn and lane are paired by index, so reordering the children of "Lanes" without
        // reordering the spawn points breaks the level.
        EXPECT_FLOAT_EQ(spawn->Position().x, root.Find("Lanes")->Child(lane)->Position().x)
            << "lane " << lane;
        EXPECT_LT(spawn->Position().z, level->StartPoint()->Position().z);
    }

    // The ternary lets a missing "Ground" node fail the assertion below instead of dereferencing
    // null.
    auto* ground = root.Find("Ground") ? root.Find("Ground")->GetComponent<Engine::BoxCollider>() : nullptr;
    ASSERT_NE(ground, nullptr);
    // The ground must be solid while the finish box must be a trigger that racers can pass
    // through.
    EXPECT_FALSE(ground->IsTrigger());
    Engine::Node* finishTrigger = root.Find("FinishTrigger");
    ASSERT_NE(finishTrigger, nullptr);
    auto* trigger = finishTrigger->GetComponent<Engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsTrigger());
    EXPECT_FLOAT_EQ(finishTrigger->Position().z, level->FinishPoint()->Position().z);
    Engine::Node* rafts = root.Find("Rafts");
    ASSERT_NE(rafts, nullptr);
    ASSERT_EQ(rafts->ChildCount(), 3u);
    EXPECT_GT(rafts->Position().z, level->FinishPoint()->Position().z) << "the rafts wait past the finish";
}

// A new template gets the same checks by adding its path here.
INSTANTIATE_TEST_SUITE_P(Templates, ShippedLevels,
                         ::testing::Values("levels/forest_01.json", "levels/snow_01.json"));

} // namespace

namespace {

TEST(LevelCopyTrees, ACopyStartsWithEveryTreeStandingOpaque) {
    TestSupport::ShippedContent content;
    Engine::Scene scene;
    Engine::Node* root = scene.CreateNode("Level");
    auto* info = root->AddComponent<LevelInfo>();
    // The tree is parented under the level root so that copying the level copies the tree with it.
    ASSERT_NE(content.assets.Instantiate("prefabs/trees/pine_tree.json", scene, root), nullptr);
    // Lets the source level start first; the copy made afterwards still has its own start ahead of
    // it.
    scene.Tick(0.02f);

    LevelCreator creator(scene);
    LevelInfo* copy = creator.Create(info);
    ASSERT_NE(copy, nullptr);
    // Taken from the copy, since fading the template's tree would prove nothing about the copy.
    auto* tree = copy->GetNode().GetComponentInChildren<Gameplay::Obstacles::HideObstacleAnimation>();
    ASSERT_NE(tree, nullptr);
    // Faded between the copy's creation and its start (a hide reaching a fresh copy's tree).
    tree->UpdateAlpha(0.3f);
    // This tick runs the copy's start, which has to bring the alpha from 0.3 back to 1.
    scene.Tick(0.02f);
    EXPECT_FLOAT_EQ(tree->Alpha(), 1.0f);
}

} // namespace
