/*
 * Checks which trees are faded when they stand between the camera and the player, and when they
 * come back. The fixture builds the camera, the player, three pines and a TransparencyMaker. The
 * first test activates the maker and lets frames drive it; the others call TryHide directly for
 * single updates. Hidden() tells which trees the maker holds as faded, while Alpha() tells how far
 * a tree's own fade has got, and the two can differ.
 */
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "game/obstacles/hide_obstacle_animation.h"
#include "game/obstacles/transparency_maker.h"
#include "game/utilities/finders/sphere_cast_finder.h"
#include "tree_level.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ObstacleTests {
namespace {

using Gameplay::Obstacles::Obstacle;
using Gameplay::Obstacles::TransparencyMaker;

// A camera behind the player at z = -10 looking along +z, two pines on the sight line and one beside it.
class Fading : public TreeScene {
protected:
    // Wires the maker between CreateNodeForBuild and CompleteBuild, so its finder, player and
    // target source are in place before the build is completed.
    Fading() {
        Engine::Node* cameraNode = GetScene().CreateNode("Main Camera");
        cameraNode->SetTag("MainCamera");
        cameraNode->SetPosition({0, 1.5f, -10});
        cameraNode->AddComponent<Engine::Camera>();
        cameraNode->AddComponent<Engine::CameraBrain>();
        playerNode = GetScene().CreateNode("Player");
        playerNode->SetPosition({0, 1.5f, 10});
        first = AddTree("pine_tree", {0, 0, -4});
        second = AddTree("pine_tree", {0.3f, 0, 2});
        aside = AddTree("pine_tree", {5, 0, 0});

        Engine::Node* makerNode = GetScene().CreateNodeForBuild("TransparencyMaker");
        maker = makerNode->AddComponent<TransparencyMaker>();
        maker->viewObstaclesFinder =
            assets.Load<Utilities::Finders::SphereCastFinder>("finders/view_obstacles_finder.json");
        maker->player = playerNode;
        // The lambda reads the `target` member at each call, so a test changes the player's target
        // just by assigning it.
        maker->SetPlayerTarget([this] { return target; });
        GetScene().CompleteBuild(makerNode);
    }
    static float Alpha(Obstacle* tree) {
        return tree->GetNode().GetComponent<Gameplay::Obstacles::HideObstacleAnimation>()->Alpha();
    }

    Engine::Node* playerNode;
    Obstacle* first;
    Obstacle* second;
    Obstacle* aside;
    Obstacle* target = nullptr;
    TransparencyMaker* maker;
};

// The sight line runs along x = 0: `first` stands on it, `second` only 0.3 to the side, and
// `aside` 5 units away, out of reach.
TEST_F(Fading, TreesOnTheSightLineFadeOnceAndTheTargetComesBack) {
    ASSERT_NE(maker->viewObstaclesFinder.Get(), nullptr);
    maker->Activate();
    maker->Activate(); // a second activation does not double the work
    Frames(10);
    ASSERT_EQ(maker->Hidden().size(), 2u);
    EXPECT_LT(Alpha(first), 1.0f);
    EXPECT_LT(Alpha(second), 1.0f);
    EXPECT_EQ(Alpha(aside), 1.0f);
    Frames(30);
    // Starting the fade over on every update would keep alpha from settling at its end value.
    EXPECT_FLOAT_EQ(Alpha(first), 0.25f) << "faded once, not restarted every update";

    target = second;
    Frames(30);
    EXPECT_EQ(Alpha(second), 1.0f) << "the player's target fades back in while on the sight line";
    EXPECT_FLOAT_EQ(Alpha(first), 0.25f);
    // The target leaves the list although it still stands on the line, so only `first` remains.
    ASSERT_EQ(maker->Hidden().size(), 1u);

    maker->Deactivate();
    EXPECT_TRUE(maker->Hidden().empty());
    target = nullptr;
    // With no target left, `second` would be due to fade again if the maker were still working.
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(first), 0.25f) << "faded trees stay faded after Deactivate";
    EXPECT_EQ(Alpha(second), 1.0f) << "and nothing new fades";
}

TEST_F(Fading, APlayerWithinTheOffsetTestsNoSightLine) {
    // Faded by hand and not by the maker, so the empty list below shows that Hidden() holds only
    // what TryHide found.
    first->HideWithTransparency();
    playerNode->SetPosition({0, 1.5f, -9});
    maker->TryHide();
    EXPECT_TRUE(maker->Hidden().empty());
    playerNode->SetPosition({0, 1.5f, 10});
    maker->TryHide();
    EXPECT_EQ(maker->Hidden().size(), 2u);
    // Back to one unit from the camera: the maker now has two trees on its list and must release
    // both.
    playerNode->SetPosition({0, 1.5f, -9});
    maker->TryHide();
    EXPECT_TRUE(maker->Hidden().empty()) << "what was faded is reset";
    // The reset is a gradual fade, so alpha needs frames to climb back to 1.
    Frames(40);
    EXPECT_EQ(Alpha(first), 1.0f);
}

// The sight line ends distanceOffset short of the player (at z = 10, the camera 20 behind): a tree half a
// unit in front of the player is on it only when the offset is smaller than that.
TEST_F(Fading, TheSightLineStopsTheOffsetShortOfThePlayer) {
    // With an offset of 2 the line ends at z = 8, beyond the pine at 6 but short of the one at
    // 9.5; with 0 it ends at z = 10 and takes in both.
    Obstacle* closeToPlayer = AddTree("pine_tree", {0, 0, 9.5f});
    Obstacle* midway = AddTree("pine_tree", {0, 0, 6});
    struct Case {
        float offset;
        bool closeFaded;
    };
    for (const Case& c : {Case{2.0f, false}, Case{0.0f, true}}) {
        maker->distanceOffset = c.offset;
        maker->TryHide();
        const auto& hidden = maker->Hidden();
        const auto faded = [&](Obstacle* tree) {
            // The list holds references, so the raw pointer is wrapped in one to be compared.
            return std::find(hidden.begin(), hidden.end(), Engine::Ref<Obstacle>(tree)) != hidden.end();
        };
        EXPECT_EQ(faded(closeToPlayer), c.closeFaded) << "offset " << c.offset;
        // The midway pine must be found in both cases, which shows that a missing close pine is
        // due to the offset and not to a cast that found nothing.
        EXPECT_TRUE(faded(midway)) << "offset " << c.offset;
    }
}

} // namespace
} // namespace ObstacleTests
