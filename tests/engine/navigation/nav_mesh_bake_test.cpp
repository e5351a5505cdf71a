/*
 * Bakes the navigation layers of a small level and checks when a build may take them instead of
 * rasterising the geometry. A bake that matches the surface must give the same polygon edges as a
 * build from nothing; one made from other geometry or settings, or with layers that do not decode,
 * is refused and the level rasterised. BakedBuilds counts the builds that used a bake and so tells
 * the two paths apart, which equal meshes cannot do.
 */
#include "log_capture.h"
#include "navigation_scene.h"

#include "engine/navigation/nav_mesh_bake.h"

#include <string>
#include <vector>

namespace NavigationTests {
namespace {

// A level of two floors at different heights with a ramp-free step between them: several tiles, more
// than one distinct kind of tile, and a tree carving one of them.
class BakeTest : public NavigationTest {
protected:
    Node* MakeCourse() {
        Node* level = MakeLevel({Ground(0, 0, 12, 30), Ground(9, 0, 6, 30, 0.3f)});
        AddTree(level, {2, 0, 4});
        return level;
    }
    std::vector<Vec3> Edges() {
        std::vector<Vec3> edges;
        World().CollectPolygonEdges(edges);
        return edges;
    }
};

TEST_F(BakeTest, AMatchingBakeBuildsTheMeshARasterisationBuildsAndAStaleOneIsRasterisedAgain) {
    Node* level = MakeCourse();
    NavMeshSurface* surface = SurfaceOf(level);
    const std::vector<Vec3> rasterised = Edges();
    ASSERT_FALSE(rasterised.empty());

    NavMeshBake bake;
    std::string error;
    ASSERT_TRUE(BakeNavMesh(*surface, bake, error)) << error;
    EXPECT_EQ(bake.key.size(), 32u);
    EXPECT_EQ(bake.Validate(), "");
    NavMeshBake again;
    ASSERT_TRUE(BakeNavMesh(*surface, again, error));
    EXPECT_EQ(again.key, bake.key) << "the same level bakes the same";
    EXPECT_EQ(again.layers, bake.layers);

    surface->bake = Ref<NavMeshBake>(&bake);
    // Without this the build could take the layers kept from the earlier rasterisation, and the
    // bake would not be put to the test.
    World().ForgetBuiltLayers();
    TestSupport::LogCapture log;
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_EQ(World().BakedBuilds(), 1u);
    EXPECT_EQ(Edges(), rasterised) << "the bake gives the mesh a build from nothing gives";
    EXPECT_EQ(World().BuiltLayersKept(), 0u) << "a baked build keeps no copy of its layers";

    // Moved ground: the bake no longer matches, and the mesh is the moved ground's.
    level->Find("Ground")->SetPosition({0, -0.5f, 1});
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_EQ(World().BakedBuilds(), 1u);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("is not used (it was made from other geometry or settings)"),
              std::string::npos)
        << log.Warnings()[0];
    const std::vector<Vec3> moved = Edges();
    // A build without a bake and without kept layers is the reference for the moved ground; the
    // last check makes sure that the move changed the mesh at all.
    surface->bake = {};
    World().ForgetBuiltLayers();
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_EQ(Edges(), moved);
    EXPECT_NE(moved, rasterised);

    // Other settings on the same geometry do not match either.
    surface->bake = Ref<NavMeshBake>(&bake);
    // Back where it was for the bake, so the agent radius is the one difference left.
    level->Find("Ground")->SetPosition({0, -0.5f, 0});
    surface->agentRadius = 0.4f;
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_EQ(World().BakedBuilds(), 1u);
}

TEST_F(BakeTest, LayersThatDoNotDecodeFailTheLoadAndAreNeverUsed) {
    Node* level = MakeCourse();
    NavMeshBake bake;
    std::string error;
    ASSERT_TRUE(BakeNavMesh(*SurfaceOf(level), bake, error)) << error;
    const std::string& good = bake.layers;
    struct Case {
        const char* name;
        std::string layers;
        const char* problem;
    };
    // Half the length is rounded down to a multiple of four, so 1010 characters would become 504:
    // the text stays in whole base64 groups and the failure comes from the missing data. In the
    // last row one group, three bytes, is replaced at the start. An empty problem leaves the
    // wording open, and just the "layers: " prefix is checked.
    const std::vector<Case> cases{
        {"not base64", good.substr(0, good.size() - 4) + "!!!!", "layers: not base64 text"},
        {"cut short", good.substr(0, good.size() / 2 / 4 * 4), ""},
        {"another format", "QUJD" + good.substr(4), "layers: not a navigation bake of this version"},
    };
    for (const Case& bad : cases) {
        NavMeshBake corrupt;
        // The key is the right one, so the layers are the one reason for a refusal.
        corrupt.key = bake.key;
        corrupt.layers = bad.layers;
        const std::string problem = corrupt.Validate();
        EXPECT_FALSE(problem.empty()) << bad.name;
        EXPECT_EQ(problem.rfind("layers: ", 0), 0u) << bad.name << ": " << problem;
        if (*bad.problem != '\0') {
            EXPECT_EQ(problem, bad.problem) << bad.name;
        }
        // Handed to a build anyway (made in code), it is refused there and the level rasterised.
        SurfaceOf(level)->bake = Ref<NavMeshBake>(&corrupt);
        TestSupport::LogCapture log;
        ASSERT_TRUE(SurfaceOf(level)->BuildNavMesh()) << bad.name;
        EXPECT_EQ(World().BakedBuilds(), 0u) << bad.name;
        EXPECT_EQ(log.Warnings().size(), 1u) << bad.name;
    }
}

} // namespace
} // namespace NavigationTests
