/*
 * Checks the static nearest-point query on a small flat level. A table of sources and distances
 * covers hits, misses and unusable numbers, and the hit record is verified in both outcomes. A
 * separate test covers the area mask and the call made before any mesh exists.
 */
#include "navigation_scene.h"

#include <cmath>
#include <limits>

namespace NavigationTests {
namespace {

struct SampleCase {
    const char* name;
    Vec3 source;
    float maxDistance;
    bool found;
    // Left empty in cases that find nothing, where it is not read.
    Vec3 expected; // when found
};

class SamplePosition : public NavigationTest, public ::testing::WithParamInterface<SampleCase> {
protected:
    // Ground x, z in [-5, 5]; the agent radius of 0.5 keeps the mesh at |x|, |z| <= 4.5.
    SamplePosition() { MakeLevel({Ground(0, 0, 10, 10)}); }
};

TEST_P(SamplePosition, FindsTheNearestMeshPointOnlyWithinTheMaximumDistance) {
    const SampleCase& c = GetParam();
    NavMeshHit hit;
    ASSERT_EQ(NavMesh::SamplePosition(c.source, c.maxDistance, hit), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) {
        // A miss returns the source as the position. NaN never equals itself, so the comparison
        // would fail for such a source and is skipped; the table puts NaN only in x.
        if (std::isfinite(c.source.x)) {
            EXPECT_EQ(hit.position, c.source);
        }
        EXPECT_TRUE(std::isinf(hit.distance));
        EXPECT_EQ(hit.mask, 0);
        return;
    }
    // Mesh edges lie on the voxel grid (0.25), floors within a hundredth of their height.
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.26f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.01f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.26f);
    EXPECT_NEAR(hit.distance, Vec3::Distance(c.source, hit.position), 1e-4f);
    EXPECT_LE(hit.distance, c.maxDistance);
    // The mask holds the bit of the area, not its index.
    EXPECT_EQ(hit.mask, 1 << NavMeshArea::Walkable);
}

constexpr float kInf = std::numeric_limits<float>::infinity();
// The distances sit on either side of the true one. From x = 6 the mesh edge at 4.5 is 1.5 away,
// so 2 finds it and 1 does not. From (5.5, 5.5) the corner is 1 away on both axes, or 1.41 in a
// straight line: 1.2 misses and 1.6 hits.
INSTANTIATE_TEST_SUITE_P(
    Queries, SamplePosition,
    ::testing::Values(SampleCase{"AboveTheMesh", {1, 0.8f, -2}, 1.0f, true, {1, 0, -2}},
                      SampleCase{"TooHighAbove", {1, 1.2f, -2}, 1.0f, false, {}},
                      SampleCase{"OffTheEdgeWithinReach", {6, 0, 0}, 2.0f, true, {4.5f, 0, 0}},
                      SampleCase{"OffTheEdgeBeyondReach", {6, 0, 0}, 1.0f, false, {}},
                      // The box around the source reaches the mesh corner, the sphere does not.
                      SampleCase{"PastTheCornerDiagonally", {5.5f, 0, 5.5f}, 1.2f, false, {}},
                      SampleCase{"PastTheCornerWithinReach", {5.5f, 0, 5.5f}, 1.6f, true, {4.5f, 0, 4.5f}},
                      SampleCase{"FarAwayWithNoLimit", {100, 3, 0}, kInf, true, {4.5f, 0, 0}},
                      SampleCase{"NegativeDistance", {1, 0, 1}, -1.0f, false, {}},
                      SampleCase{"NanDistance", {1, 0, 1}, std::nanf(""), false, {}},
                      SampleCase{"NanSource", {std::nanf(""), 0, 0}, 1.0f, false, {}},
                      SampleCase{"HugeSource", {1e30f, 0, 0}, kInf, false, {}}),
    [](const ::testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, SamplePositionHonoursTheAreaMaskAndNeedsAWorld) {
    NavMeshHit hit;
    // Has to come before MakeLevel, since it checks the answer without any mesh.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 10.0f, hit)) << "no navigation in this scene yet";

    MakeLevel({Ground(0, 0, 10, 10)});
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 1.0f, hit, 1 << NavMeshArea::Walkable));
    // A mask of 0 admits no area, so even a source right on the mesh finds nothing.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 1.0f, hit, 0));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 1.0f, hit, 1 << 3));
}

} // namespace
} // namespace NavigationTests
