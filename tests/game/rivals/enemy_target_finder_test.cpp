#include "game/character/enemy_target_finder.h"
#include "rival_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace RivalTests {
namespace {

using Gameplay::Character::EnemyTargetFinder;
using Gameplay::Obstacles::Obstacle;
using Gameplay::Obstacles::ObstacleAffiliation;

// A rival standing off its lane's centre (x = -3 in the lane centred on -4), so the view angles, taken
// from the lane centre, and the sweep, from the rival's own centre point, start from different places.
class RivalViewFinder : public RivalLevel {
protected:
    RivalViewFinder() {
        BuildCourse();
        rival = SpawnRival({-3, 0, 0});
        if (rival) {
            finder = rival->GetNode().AddComponent<EnemyTargetFinder>();
            finder->treesFinder =
                assets.Load<Utilities::Finders::InViewFinder>("finders/rival_view_finder.json");
            finder->directionFinder =
                assets.Load<Utilities::Finders::SphereCastFinder>("finders/rival_path_finder.json");
            finder->Found.Add(this, [this](Obstacle* tree) { found.push_back(tree->GetNode().Name()); });
        }
    }
    Obstacle* Tree(const char* name, const Engine::Vec3& position,
                   ObstacleAffiliation lane = ObstacleAffiliation::Enemy) {
        Obstacle* tree = AddTree(position);
        tree->GetNode().SetName(name);
        tree->belongsTo = lane;
        return tree;
    }
    std::string TargetName() const { return finder->Target() ? finder->Target()->GetNode().Name() : "none"; }

    Gameplay::Character::Enemy* rival = nullptr;
    EnemyTargetFinder* finder = nullptr;
    std::vector<std::string> found;
};

TEST_F(RivalViewFinder, TheTreeNearestStraightAheadOfTheLaneIsTakenUnlessItIsThePlayers) {
    ASSERT_NE(finder, nullptr);
    // Degrees off world forward from the lane centre (from the rival itself in brackets).
    Tree("PlayersTree", {-4.3f, 0, 8}, ObstacleAffiliation::Player); // 2 (9)
    Tree("Wanted", {-4.8f, 0, 6});                                   // 8 (17)
    Tree("AheadOfTheRival", {-2.8f, 0, 6});                          // 11 (2)
    Tree("Wider", {-1, 0, 3});                                       // 45 (34)
    Frame();
    // Facing across the course: the search still looks along world forward.
    rival->GetNode().SetRotation(Engine::Quat::Euler(0, 90, 0));
    finder->Find();
    EXPECT_EQ(TargetName(), "Wanted");
    EXPECT_EQ(found, (std::vector<std::string>{"Wanted"}));

    // A tree on the sweep's way to it, further round from straight ahead (11 degrees): the sweep meets it
    // first and it is taken instead.
    Tree("InTheWay", {-3.6f, 0, 2});
    Frame();
    finder->Find();
    EXPECT_EQ(TargetName(), "InTheWay");
    EXPECT_EQ(found, (std::vector<std::string>{"Wanted", "InTheWay"}));
}

TEST_F(RivalViewFinder, WithNothingToTakeTheTargetStaysAndNothingIsRaised) {
    ASSERT_NE(finder, nullptr);
    Tree("TooClose", {-4, 0, 1.4f});
    Tree("PlayersTree", {-4.5f, 0, 5}, ObstacleAffiliation::Player);
    Frame();
    finder->Find();
    EXPECT_EQ(TargetName(), "none");
    EXPECT_TRUE(found.empty());

    // Exactly 1.5 on counts as ahead.
    const float rivalZ = rival->GetNode().Position().z;
    Tree("JustAhead", {-6, 0, rivalZ + 1.5f});
    Frame();
    finder->Find();
    EXPECT_EQ(TargetName(), "JustAhead");
}

TEST_F(RivalViewFinder, ContentNamesTheFinderWithItsTwoQueries) {
    assets.AddSource("racers/view_finder_rival.json", R"({"nodes": [{"name": "Rival", "components": [
        {"type": "EnemyTargetFinder", "fields": {"treesFinder": "finders/rival_view_finder.json",
                                                 "directionFinder": "finders/rival_path_finder.json"}}]}]})");
    Engine::Node* node = assets.Instantiate("racers/view_finder_rival.json", GetScene());
    ASSERT_NE(node, nullptr);
    auto* loaded = node->GetComponent<EnemyTargetFinder>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->treesFinder.Get(),
              assets.Load<Utilities::Finders::InViewFinder>("finders/rival_view_finder.json"));
    EXPECT_NE(loaded->directionFinder.Get(), nullptr);
    loaded->Find(); // no rival on its node: finds nothing
    EXPECT_EQ(loaded->Target(), nullptr);
}

} // namespace
} // namespace RivalTests
