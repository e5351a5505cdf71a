/*
 * Checks how NavMeshObstacle components cut holes in a navigation mesh and how the ground comes
 * back. Each test builds a level with the NavigationTest helpers, changes obstacles through their
 * setters or nodes, then probes the mesh with MeshNear, which looks 0.2 units around a point
 * unless given another reach. Changes get to the mesh in a frame, in an explicit Synchronize or,
 * as the first test expects, in the query itself. The last three tests add obstacles or switches
 * in bulk to cover batching, slot use and the capacity limit.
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
    // This point is 0.5 from the axis, so the probe sees at most 0.7 out, inside the cut of about
    // 1.0. The next one sees no nearer than 1.3.
    EXPECT_FALSE(MeshNear({2.5f, 0, 2}));
    EXPECT_TRUE(MeshNear({3.5f, 0, 2}));

    tree->SetEnabled(false);
    EXPECT_TRUE(MeshNear({2, 0, 2})) << "a query right after the change sees it";
    tree->SetEnabled(true);
    Frame();
    EXPECT_FALSE(MeshNear({2, 0, 2}, 0.75f));
    // The component stays enabled here; deactivating its node alone must free the ground.
    tree->GetNode().SetActive(false);
    Frame();
    EXPECT_TRUE(MeshNear({2, 0, 2}));
}

TEST_F(ObstacleTest, BoxCarvesItsFootprintTurnedWithTheNode) {
    Node* level = MakeLevel({Ground(0, 0, 20, 20)});
    Node* log = GetScene().CreateNode("Log", level);
    log->SetEulerAngles({0, 90, 0}); // its length (local z) now lies along world x
    auto* box = log->AddComponent<NavMeshObstacle>();
    box->SetShape(NavMeshObstacleShape::Box);
    box->SetSize({1, 1, 6});
    box->SetCenter({0, 0.5f, 0});

    // Half the length is 3, so x = 2.5 lies inside the turned box, while across it the cut ends
    // near 0.5 + 0.5 = 1. A box that ignored the rotation would reverse all four answers.
    EXPECT_FALSE(MeshNear({2.5f, 0, 0}));
    EXPECT_FALSE(MeshNear({-2.5f, 0, 0}));
    EXPECT_TRUE(MeshNear({0, 0, 2.5f}));
    EXPECT_TRUE(MeshNear({0, 0, -2.5f}));
}

TEST_F(ObstacleTest, MovedObstacleCarvesAgainOnlyPastItsThreshold) {
    Node* level = MakeLevel({Ground(0, 0, 20, 20)});
    NavMeshObstacle* tree = AddTree(level, {0, 0, 0});
    Frame();
    // Read after a frame, so the first carve is already counted.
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

// The world hears of moves from the nodes and of settings from the setters: a move of an ancestor, a
// setting changed while carving, and a node moved while its obstacle was off all reach the mesh.
TEST_F(ObstacleTest, MovesOfAnAncestorAndSettingsChangedWhileCarvingCarveAgain) {
    Node* level = MakeLevel({Ground(0, 0, 30, 30)});
    Node* holder = GetScene().CreateNode("Holder", level);
    NavMeshObstacle* tree = AddTree(holder, {0, 0, 0});
    NavMeshObstacle* other = AddTree(level, {-8, 0, -8});
    Frame();
    ASSERT_FALSE(MeshNear({0, 0, 0}));

    holder->SetPosition({6, 0, 0});
    Frame();
    EXPECT_TRUE(MeshNear({0, 0, 0})) << "the tree moved with its holder";
    EXPECT_FALSE(MeshNear({6, 0, 0}));

    tree->SetRadius(2.0f);
    Frame();
    // The tree stands at x = 6: radius 2 plus clearance 0.5 cuts to about 8.5, where the old
    // radius stopped near 7.
    EXPECT_FALSE(MeshNear({8.2f, 0, 0})) << "the wider radius carves";
    EXPECT_TRUE(MeshNear({0, 0, 0}));

    other->SetEnabled(false);
    // Moved while off, so switching it on must carve at the new place, not the remembered one.
    other->GetNode().SetPosition({-8, 0, 8});
    Frame();
    EXPECT_TRUE(MeshNear({-8, 0, -8}));
    other->SetEnabled(true);
    Frame();
    EXPECT_FALSE(MeshNear({-8, 0, 8}));
    other->GetNode().SetPosition({8, 0, -8});
    Frame();
    EXPECT_TRUE(MeshNear({-8, 0, 8})) << "moved again after being switched back on";
    EXPECT_FALSE(MeshNear({8, 0, -8}));
}

TEST_F(ObstacleTest, A150TreeLevelCarvesEveryTreeAtLoadAndFreesThemAllInOneFrame) {
    // More trees than the tile cache takes in one batch of requests or tile rebuilds.
    Node* level = MakeLevel({Ground(0, 100, 15, 200)}, "Level", false);
    std::vector<NavMeshObstacle*> trees;
    for (int row = 0; row < 50; ++row) {
        for (int lane = 0; lane < 3; ++lane) {
            // Rows end at z = 4 + 3.9 * 49 = 195.1 and lanes at x = 5 either way, so each spot is
            // walkable once its tree is off.
            trees.push_back(AddTree(level, {-5.0f + 5.0f * lane, 0, 4.0f + 3.9f * row}, 0.4f));
        }
    }
    // Surface and trees go live together here, so the new mesh has to take in all 150 at once.
    GetScene().CompleteBuild(level);

    for (NavMeshObstacle* tree : trees) {
        EXPECT_FALSE(MeshNear(tree->GetNode().Position())) << tree->GetNode().Position().z;
    }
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
        // The obstacle starts enabled and i = 0 turns it off, so each pass is a real change.
        far->SetEnabled(i % 2 == 1);
        World().Synchronize();
    }
    AddTree(level, {3, 0, 3});
    EXPECT_FALSE(MeshNear({3, 0, 3}));
    // Running out of slots would show up here as a logged error.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ObstacleTest, ObstaclesBeyondTheMeshCapacityAreReportedOnceEachAndDoNotCarve) {
    Node* level = MakeLevel({Ground(0, 0, 40, 40)});
    World().Synchronize();
    TestSupport::LogCapture log;
    // The mesh was built without obstacles and has room for 1024.
    std::vector<NavMeshObstacle*> trees;
    for (int i = 0; i < 1026; ++i) {
        trees.push_back(AddTree(level, {-19.0f + 1.1f * (i % 34), 0, -19.0f + 1.2f * (i / 34)}, 0.05f));
    }
    Frame();
    // 1026 trees against 1024 slots leave two over, with one error each.
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(log.Errors()[0], "NavMeshObstacle 'Level/Tree': the navigation mesh has no room for more "
                               "carving obstacles; it does not carve");
    Frame();
    EXPECT_EQ(log.Errors().size(), 2u);
}

} // namespace
} // namespace NavigationTests
