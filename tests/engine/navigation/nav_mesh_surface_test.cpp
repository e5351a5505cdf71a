#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "log_capture.h"
#include "navigation_scene.h"

#include <cmath>

namespace NavigationTests {
namespace {

using SurfaceTest = NavigationTest;

TEST_F(SurfaceTest, LevelMeshIsBuiltWhenTheCopyGoesLiveAndDroppedWithIt) {
    Node* level = MakeLevel({Ground(0, 0, 10, 10)});

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({1, 0.3f, 1}, 0.5f, hit));
    // A floor on a multiple of the cell height comes out on that height, not a voxel above it.
    EXPECT_NEAR(hit.position.y, 0.0f, 0.01f);
    EXPECT_NEAR(hit.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.position.z, 1.0f, 1e-4f);

    SurfaceOf(level)->SetEnabled(false);
    // Asked without a frame in between: switching the surface takes effect for the very next
    // query.
    EXPECT_FALSE(MeshNear({1, 0, 1}));
    EXPECT_FALSE(World().HasNavMesh());

    SurfaceOf(level)->SetEnabled(true);
    EXPECT_TRUE(MeshNear({1, 0, 1}));

    GetScene().Destroy(level);
    // Destroy is carried out at the end of the frame, so the mesh is checked only after one has
    // run.
    Frame();
    EXPECT_FALSE(MeshNear({1, 0, 1}));
}

TEST_F(SurfaceTest, MeshKeepsItsClearanceFromTheEdgesAndFollowsRaisedFloors) {
    MakeLevel({Ground(0, 0, 10, 10), Ground(0, 20, 4, 4, 1.5f)});
    NavMeshHit hit;
    // Eroded by the agent radius (0.5) from the ground's edge at x = 5.
    ASSERT_TRUE(NavMesh::SamplePosition({6, 0, 0}, 2.0f, hit));
    // The edge may lie one voxel (0.25) off the ideal 5 - 0.5 = 4.5.
    EXPECT_NEAR(hit.position.x, 4.5f, 0.26f);
    // The raised block is a floor of its own at its top.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 1.6f, 20}, 0.5f, hit));
    // The query starts at 1.6 with a reach of 0.5, so the ground at y = 0 could not answer it.
    EXPECT_NEAR(hit.position.y, 1.5f, 0.01f);
}

TEST_F(SurfaceTest, LevelCopyLoadedInTheFrameItsPredecessorIsDestroyedIsUsedAtOnce) {
    // The old copy has a tree where the new copy has none; both lie on the same spot of the world.
    Node* oldLevel = MakeLevel({Ground(0, 0, 10, 10)}, "Level");
    AddTree(oldLevel, {2, 0, 2});
    NavMeshAgent* agent = AddAgent({0, 0, -4});
    Frame();
    // Shows that the old tree really carved this spot; without that, finding the mesh there later
    // would say nothing about which copy is in use.
    ASSERT_FALSE(MeshNear({2, 0, 2}));

    // Loading: the old copy is destroyed (carried out at the end of the frame), the new one is built and
    // the racers are placed on it at once.
    GetScene().Destroy(oldLevel);
    Node* newLevel = MakeLevel({Ground(0, 0, 10, 10)}, "Level");
    EXPECT_TRUE(agent->Warp({0, 0, -3}));
    EXPECT_TRUE(MeshNear({2, 0, 2})) << "a tree of the copy being destroyed carves nothing new";
    // The destination is the spot where the old tree stood. A complete path shows that planning,
    // too, uses the new copy before the old one is gone.
    EXPECT_TRUE(agent->SetDestination({2, 0, 2}));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);

    Frame();
    EXPECT_TRUE(MeshNear({2, 0, 2}));
    // Removing the old copy at the end of the frame must not cost the agent the path it planned on
    // the new one.
    EXPECT_TRUE(agent->HasPath());
    SurfaceOf(newLevel)->SetEnabled(false);
    // With the new surface off nothing is left to answer, so the old mesh did not outlive its
    // level.
    EXPECT_FALSE(MeshNear({0, 0, 0}));
}

TEST_F(SurfaceTest, BuildsOnTheSolidEnabledCollidersOfItsLayersUnderItsNode) {
    constexpr int kObstacleLayer = 9;
    Node* level = MakeLevel({}, "Level", false);
    // All layers except 9. Set while the build is open, because CompleteBuild reads the settings.
    SurfaceOf(level)->layerMask = ~(1u << kObstacleLayer);
    // The slabs are 6 wide and 10 apart, which leaves gaps of 4, so each probe below can only meet
    // its own slab.
    AddSlab(level, Ground(0, 0, 6, 6));
    AddSlab(level, Ground(10, 0, 6, 6), "Trigger")->SetIsTrigger(true);
    AddSlab(level, Ground(20, 0, 6, 6), "Disabled")->SetEnabled(false);
    AddSlab(level, Ground(30, 0, 6, 6), "Inactive")->GetNode().SetActive(false);
    AddSlab(level, Ground(40, 0, 6, 6), "OtherLayer")->GetNode().SetLayer(kObstacleLayer);
    // Solid and enabled like the first slab, but not under the level node, which alone has to keep
    // it out.
    Node* outside = GetScene().CreateNode("Elsewhere");
    outside->SetPosition({50, -0.5f, 0});
    outside->AddComponent<BoxCollider>(Vec3{6, 1, 6});
    // Round solids: the top of a sphere and of a capsule lying along x are floors too.
    Node* dome = GetScene().CreateNode("Dome", level);
    // Radius 3 around y = -2 puts the top at y = 1. The lying capsule below has radius 2 around y
    // = -1 and reaches the same height.
    dome->SetPosition({0, -2, 20});
    dome->AddComponent<SphereCollider>(3.0f);
    Node* log = GetScene().CreateNode("Log", level);
    log->SetPosition({20, -1, 20});
    log->AddComponent<CapsuleCollider>(2.0f, 12.0f, 0);
    GetScene().CompleteBuild(level);

    // The plain slab, the dome and the log; the other five are each left out for one reason of
    // their own.
    EXPECT_EQ(SurfaceOf(level)->CollectSources().size(), 3u);
    EXPECT_TRUE(MeshNear({0, 0, 0}));
    for (float x : {10.0f, 20.0f, 30.0f, 40.0f, 50.0f}) {
        EXPECT_FALSE(MeshNear({x, 0, 0})) << x;
    }
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 1.2f, 20}, 0.5f, hit));
    EXPECT_NEAR(hit.position.y, 1.0f, 0.25f); // round solids are rasterised as coarse polyhedra
    ASSERT_TRUE(NavMesh::SamplePosition({20, 1.2f, 20}, 0.5f, hit));
    EXPECT_NEAR(hit.position.y, 1.0f, 0.25f); // round solids are rasterised as coarse polyhedra
}

struct NoWalkableCase {
    const char* name;
    std::vector<Slab> ground;
};

class NoWalkableSurface : public SurfaceTest, public ::testing::WithParamInterface<NoWalkableCase> {};

TEST_P(NoWalkableSurface, LogsOneWarningNamingTheSurfaceAndAgentsGetInvalidPaths) {
    TestSupport::LogCapture log;
    MakeLevel(GetParam().ground, "Level");
    NavMeshAgent* agent = AddAgent({0, 0, 0});

    EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(agent->HasPath());
    // An invalid path reports infinity, so a check such as RemainingDistance < stoppingDistance
    // cannot mistake it for an arrival.
    EXPECT_TRUE(std::isinf(agent->RemainingDistance()));
    EXPECT_FALSE(agent->Warp({0, 0, 1}));
    EXPECT_FALSE(MeshNear({0, 0, 0}, 100.0f));
    Frames(10);
    // Asked again after ten frames, so that a warning repeated per frame or per request would show
    // up in the count below.
    EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
    EXPECT_EQ(agent->GetNode().Position(), (Vec3{0, 0, 0}));

    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0],
              "NavMeshSurface 'Level': no walkable surface under this node; agents find no path on it");
    EXPECT_TRUE(log.Errors().empty());
}

// The post is 0.6 wide, so its centre is only 0.3 from the edge and a clearance of 0.5 leaves no
// floor. The slab is tilted by 60 degrees. Both colliders are collected, so this differs from the
// empty level, yet the warning has to be the same.
INSTANTIATE_TEST_SUITE_P(
    Levels, NoWalkableSurface,
    ::testing::Values(NoWalkableCase{"Empty", {}},
                      // A slab tilted past the slope limit, and a post too narrow for the agent's radius.
                      NoWalkableCase{"SteepAndNarrow",
                                     {Slab{{0, 0, 0}, {10, 0.2f, 10}, Quat::Euler(0, 0, 60)},
                                      Slab{{20, 0, 0}, {0.6f, 1, 0.6f}}}}),
    [](const ::testing::TestParamInfo<NoWalkableCase>& info) { return std::string(info.param.name); });

struct BadSettingCase {
    const char* name;
    // A plain function pointer, which is enough because the lambdas in the table capture nothing.
    void (*spoil)(NavMeshSurface&);
    // Start of the message after the surface name: the name of the rejected setting.
    const char* problem;
};

class BadSurfaceSetting : public SurfaceTest, public ::testing::WithParamInterface<BadSettingCase> {};

TEST_P(BadSurfaceSetting, LogsOneErrorNamingTheSurfaceAndTheSettingAndBuildsNothing) {
    TestSupport::LogCapture log;
    Node* level = MakeLevel({Ground(0, 0, 10, 10)}, "Level", false);
    // Runs before CompleteBuild, so the very first build already meets the bad value.
    GetParam().spoil(*SurfaceOf(level));
    GetScene().CompleteBuild(level);
    NavMeshAgent* agent = AddAgent({0, 0, 0});

    EXPECT_FALSE(agent->SetDestination({0, 0, 3}));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathInvalid);
    Frames(3);
    ASSERT_EQ(log.Errors().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the message stays free to change.
    EXPECT_EQ(log.Errors()[0].rfind("NavMeshSurface 'Level': " + std::string(GetParam().problem), 0), 0u)
        << log.Errors()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BadSurfaceSetting,
    ::testing::Values(
        BadSettingCase{"ZeroCellSize", [](NavMeshSurface& s) { s.cellSize = 0; }, "cellSize"},
        BadSettingCase{"NanCellHeight", [](NavMeshSurface& s) { s.cellHeight = NAN; }, "cellHeight"},
        BadSettingCase{"AgentLowerThanThreeCells", [](NavMeshSurface& s) { s.agentHeight = 0.2f; },
                       "agentHeight"},
        BadSettingCase{"VerticalSlope", [](NavMeshSurface& s) { s.agentMaxSlope = 90; }, "agentMaxSlope"},
        BadSettingCase{"TileWiderThanALayer", [](NavMeshSurface& s) { s.tileSize = 250; }, "tileSize"}),
    [](const ::testing::TestParamInfo<BadSettingCase>& info) { return std::string(info.param.name); });

TEST_F(SurfaceTest, BuildNavMeshRebuildsFromTheCurrentGeometryAndNeedsAnEnabledSurface) {
    Node* level = MakeLevel({Ground(0, 0, 10, 10)});
    NavMeshSurface* surface = SurfaceOf(level);
    // The second slab will cover z from 15 to 25, well out of reach of the first, so this spot
    // answers only for the new geometry.
    ASSERT_FALSE(MeshNear({0, 0, 20}));

    AddSlab(level, Ground(0, 20, 10, 10));
    EXPECT_FALSE(MeshNear({0, 0, 20})) << "built once; later geometry waits for a rebuild";
    EXPECT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(MeshNear({0, 0, 20}));

    surface->SetEnabled(false);
    // Returns false and leaves the mesh absent: a rebuild request does not switch a disabled
    // surface back on.
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_FALSE(MeshNear({0, 0, 20}));
}

} // namespace
} // namespace NavigationTests

namespace NavigationTests {

// A level loaded again (the same colliders at the same places) starts its mesh from the voxel layers of
// its earlier build; the mesh must come out exactly as a build from nothing does, carving included, and a
// level that differs in any collider must not reuse them.
TEST_F(SurfaceTest, ALevelLoadedAgainBuildsTheSameMeshFromItsKeptLayers) {
    const std::vector<Slab> ground{Ground(0, 0, 10, 30), Ground(6, 10, 4, 4, 0.3f)};
    const auto load = [&](const std::vector<Slab>& slabs) {
        Node* level = MakeLevel(slabs);
        AddTree(level, {1, 0, 3});
        AddTree(level, {-2, 0, -6}, 0.8f);
        World().Synchronize();
        return level;
    };
    // Where the mesh puts a grid of points: any difference of the mesh shows in some of them.
    const auto picture = [&] {
        std::vector<float> seen{static_cast<float>(World().PolygonCount())};
        for (float x = -5.5f; x <= 8.0f; x += 0.7f) {
            for (float z = -15.5f; z <= 15.5f; z += 0.9f) {
                NavMeshHit hit;
                const bool found = NavMesh::SamplePosition({x, 0.5f, z}, 1.0f, hit);
                seen.insert(seen.end(),
                            {found ? 1.0f : 0.0f, hit.position.x, hit.position.y, hit.position.z});
            }
        }
        return seen;
    };
    const auto unload = [&](Node* level) {
        GetScene().Destroy(level);
        Frame();
    };

    Node* level = load(ground);
    const std::vector<float> first = picture();
    ASSERT_GT(first.front(), 0.0f);
    EXPECT_EQ(World().BuiltLayersKept(), 1u);
    unload(level);

    level = load(ground);
    EXPECT_EQ(picture(), first);
    EXPECT_EQ(World().BuiltLayersKept(), 1u) << "the same level kept its layers once";
    unload(level);

    std::vector<Slab> moved = ground;
    moved[1].position.x += 1.0f;
    level = load(moved);
    EXPECT_EQ(World().BuiltLayersKept(), 2u) << "a moved collider is another level";
    EXPECT_NE(picture(), first);
    unload(level);

    World().ForgetBuiltLayers();
    level = load(ground);
    EXPECT_EQ(picture(), first);
    EXPECT_EQ(World().BuiltLayersKept(), 1u);
}

// The same triangles with the ground now blocking (its layer in both masks) are another level: which
// triangles block is part of what is kept.
TEST_F(SurfaceTest, KeptLayersAreNotReusedWhenTheSameSolidsBlockInstead) {
    Node* level = MakeLevel({Ground(0, 0, 10, 10)});
    ASSERT_TRUE(World().HasNavMesh());
    NavMeshSurface* surface = SurfaceOf(level);
    surface->blockingLayerMask = 1u << level->Find("Ground")->Layer();
    surface->BuildNavMesh();
    EXPECT_FALSE(World().HasNavMesh()) << "a blocking solid is never walked on";
    EXPECT_EQ(World().BuiltLayersKept(), 2u);
}

namespace {

// What the development tools draw: the outline covers the walkable ground (eroded by the agent radius)
// and nothing beyond it, and a carved tree leaves a hole the outline goes around.
TEST_F(SurfaceTest, PolygonEdgesOutlineTheWalkableGround) {
    Node* level = MakeLevel({Ground(0, 0, 10, 10)});
    std::vector<Vec3> segments;
    World().CollectPolygonEdges(segments);
    ASSERT_FALSE(segments.empty());
    EXPECT_EQ(segments.size() % 2, 0u);
    float minX = 1e9f, maxX = -1e9f;
    for (const Vec3& point : segments) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        EXPECT_NEAR(point.y, 0.0f, 0.3f);
        EXPECT_LE(std::abs(point.z), 5.0f);
    }
    EXPECT_NEAR(minX, -4.5f, 0.3f);
    EXPECT_NEAR(maxX, 4.5f, 0.3f);

    const size_t plain = segments.size();
    AddTree(level, {0, 0, 0}, 1.0f);
    World().CollectPolygonEdges(segments);
    EXPECT_GT(segments.size(), plain) << "the hole's rim adds edges";

    GetScene().Destroy(level);
    Frame();
    World().CollectPolygonEdges(segments);
    EXPECT_TRUE(segments.empty());
}

} // namespace
} // namespace NavigationTests
