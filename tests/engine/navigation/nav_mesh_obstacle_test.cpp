/*
 * Checks how obstacles cut holes into a level's mesh and how the holes close again when an
 * obstacle is disabled, deactivated or moved. Tests change an obstacle, let the world catch up
 * through a query, Synchronize or a frame, and probe the ground with MeshNear. The later tests
 * load the limited obstacle slots: many trees in one level, many switches of one obstacle, and
 * more trees than the mesh can hold.
 */
#include "log_capture.h"
#include "navigation_scene.h"

namespace NavigationTests {
namespace {

using ObstacleTest = NavigationTest;

TEST_F(ObstacleTest, CapsuleCarvesWhileEnabledWithTheAgentClearanceAndFreesTheGroundWhenDisabled) {
    Node* level = MakeLevel({Ground(0, 0, 20, 20)});
    NavMeshObstacle* tree = AddTree(level, {2, 0, 2}, 0.5f);

    // Radius 0.5 plus the mesh's agent radius 0.5 (to within a voxel): nothing within 0.75 of the axis.
    EXPECT_FALSE(MeshNear({2, 0, 2}, 0.75f));
    EXPECT_FALSE(MeshNear({2.5f, 0, 2}));
    // This point is 1.5 from the axis, outside the carved radius of about 1.
    EXPECT_TRUE(MeshNear({3.5f, 0, 2}));

    tree->SetEnabled(false);
    EXPECT_TRUE(MeshNear({2, 0, 2})) << "a query right after the change sees it";
    tree->SetEnabled(true);
    Frame();
    EXPECT_FALSE(MeshNear({2, 0, 2}, 0.75f));
    // Deactivating the node has to free the ground just as disabling the component does.
    tree->GetNode().SetActive(false);
    Frame();
    EXPECT_TRUE(MeshNear({2, 0, 2}));
}

TEST_F(ObstacleTest, BoxCarvesItsFootprintTurnedWithTheNode) {
    Node* level = MakeLevel({Ground(0, 0, 20, 20)});
    Node* log = GetScene().CreateNode("Log", level);
    log->SetEulerAngles({0, 90, 0}); // its length (local z) now lies along world x
    auto* box = log->AddComponent<NavMeshObstacle>();
    box->shape = NavMeshObstacleShape::Box;
    box->size = {1, 1, 6};
    // Lifts the box by half its height so that it stands on the ground instead of being half sunk
    // into it.
    box->center = {0, 0.5f, 0};

    // Turned, the box covers x from -3 to 3 and z from -0.5 to 0.5, or about 1 with the clearance.
    // If the rotation were ignored, these four answers would swap.
    EXPECT_FALSE(MeshNear({2.5f, 0, 0}));
    EXPECT_FALSE(MeshNear({-2.5f, 0, 0}));
    EXPECT_TRUE(MeshNear({0, 0, 2.5f}));
    EXPECT_TRUE(MeshNear({0, 0, -2.5f}));
}

TEST_F(ObstacleTest, MovedObstacleCarvesAgainOnlyPastItsThreshold) {
    Node* level = MakeLevel({Ground(0, 0, 20, 20)});
    NavMeshObstacle* tree = AddTree(level, {0, 0, 0});
    Frame();
    // Read after a frame so that the tree's first cut is already part of this version.
    const uint64_t version = World().MeshVersion();

    tree->GetNode().SetPosition({0.05f, 0, 0});
    Frame();
    EXPECT_EQ(World().MeshVersion(), version) << "a move within moveThreshold keeps the cut";

    tree->GetNode().SetPosition({4, 0, 0});
    Frame();
    EXPECT_NE(World().MeshVersion(), version);
    EXPECT_TRUE(MeshNear({0, 0, 0}));
    EXPECT_FALSE(MeshNear({4, 0, 0}));
}

TEST_F(ObstacleTest, A150TreeLevelCarvesEveryTreeAtLoadAndFreesThemAllInOneFrame) {
    // More trees than the tile cache takes in one batch of requests or tile rebuilds.
    Node* level = MakeLevel({Ground(0, 100, 15, 200)}, "Level", false);
    std::vector<NavMeshObstacle*> trees;
    for (int row = 0; row < 50; ++row) {
        for (int lane = 0; lane < 3; ++lane) {
            // The build is still open, so the trees are there when CompleteBuild finishes the
            // level. Rows run from z = 4 to 195.1 on ground that ends at 200.
            trees.push_back(AddTree(level, {-5.0f + 5.0f * lane, 0, 4.0f + 3.9f * row}, 0.4f));
        }
    }
    GetScene().CompleteBuild(level);

    for (NavMeshObstacle* tree : trees) {
        EXPECT_FALSE(MeshNear(tree->GetNode().Position())) << tree->GetNode().Position().z;
    }
    // Lies midway between two lanes. Each tree carves about 0.4 + 0.5 = 0.9, so the strip between
    // them has to stay open.
    EXPECT_TRUE(MeshNear({-2.5f, 0, 100}));

    for (NavMeshObstacle* tree : trees) {
        tree->SetEnabled(false);
    }
    Frame();
    for (NavMeshObstacle* tree : trees) {
        EXPECT_TRUE(MeshNear(tree->GetNode().Position())) << tree->GetNode().Position().z;
    }
}

TEST_F(ObstacleTest, ObstaclesOffTheMeshCostItNothingEvenWhenSwitchedOftenAndOnesOnItStillCarve) {
    TestSupport::LogCapture log;
    Node* level = MakeLevel({Ground(0, 0, 20, 20)});
    NavMeshObstacle* far = AddTree(nullptr, {500, 0, 500});
    // More switches than the mesh has obstacle slots.
    for (int i = 0; i < 1500; ++i) {
        // Even steps disable and odd ones enable, so the last step, 1499, leaves the obstacle
        // enabled. Synchronizing in each step keeps the switches from merging into one.
        far->SetEnabled(i % 2 == 1);
        World().Synchronize();
    }
    AddTree(level, {3, 0, 3});
    EXPECT_FALSE(MeshNear({3, 0, 3}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ObstacleTest, ObstaclesBeyondTheMeshCapacityAreReportedOnceEachAndDoNotCarve) {
    Node* level = MakeLevel({Ground(0, 0, 40, 40)});
    // Brings the mesh into being before any tree exists, which fixes its room for obstacles.
    World().Synchronize();
    TestSupport::LogCapture log;
    // The mesh was built without obstacles and has room for 1024.
    std::vector<NavMeshObstacle*> trees;
    for (int i = 0; i < 1026; ++i) {
        // A grid of 34 per row whose last tree, number 1025, is in row 30. All lie between -19 and
        // 17.3, inside the mesh, because obstacles off the mesh would not use up room.
        trees.push_back(AddTree(level, {-19.0f + 1.1f * (i % 34), 0, -19.0f + 1.2f * (i / 34)}, 0.05f));
    }
    Frame();
    // 1026 trees for 1024 places leave two without one.
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(log.Errors()[0], "NavMeshObstacle 'Level/Tree': the navigation mesh has no room for more "
                               "carving obstacles; it does not carve");
    Frame();
    // The next frame finds the same two trees without room and must not report them again.
    EXPECT_EQ(log.Errors().size(), 2u);
}

} // namespace
} // namespace NavigationTests
