/*
 * Checks that trees blocking the camera's view fade, except the one the player is targeting. The
 * player's finder picks a target first, then the transparency maker, which is given the player's
 * node, runs for some frames and the two trees' alphas are compared.
 */
#include "game/character/target_finder.h"
#include "game/obstacles/hide_obstacle_animation.h"
#include "game/obstacles/transparency_maker.h"
#include "game/utilities/finders/sphere_cast_finder.h"
#include "player_level.h"

#include <gtest/gtest.h>

namespace PlayerTests {
namespace {

using Gameplay::Obstacles::Obstacle;

// The second tree stands 0.6 further on and 0.3 to the side, so the first is the nearer choice
// while both lie on the camera's line.
constexpr const char* kTwoOnTheLine = R"({"nodes": [{"name": "Level", "children": [
    {"name": "Target", "prefab": "prefabs/trees/birch_tree.json", "position": [0, 0, 5]},
    {"name": "Other", "prefab": "prefabs/trees/pine_tree.json", "position": [0.3, 0, 5.6]}
]}]})";

float Alpha(const Obstacle* tree) {
    return tree->GetNode().GetComponent<Gameplay::Obstacles::HideObstacleAnimation>()->Alpha();
}

TEST_F(PlayerLevel, TreeFadingSparesTheTargetOfThePlayersFinder) {
    Build(kTwoOnTheLine);
    // Built in two steps so that the finder and player are set before CompleteBuild.
    Engine::Node* makerNode = GetScene().CreateNodeForBuild("TransparencyMaker");
    auto* maker = makerNode->AddComponent<Gameplay::Obstacles::TransparencyMaker>();
    maker->viewObstaclesFinder =
        assets.Load<Utilities::Finders::SphereCastFinder>("finders/view_obstacles_finder.json");
    maker->player = &player->GetNode();
    GetScene().CompleteBuild(makerNode);
    Frame();
    // Called directly because the race is never started here.
    player->TargetFinder()->Find();
    ASSERT_EQ(player->TargetFinder()->Target(), Tree("Target"));

    // The racer ends up past both trees, which now stand between the camera and it.
    player->SetPosition({0, 0, 8});
    maker->Activate();
    Frames(30);
    EXPECT_LT(Alpha(Tree("Other")), 1.0f);
    EXPECT_EQ(Alpha(Tree("Target")), 1.0f);
}

} // namespace
} // namespace PlayerTests
