/*
 * Checks the helpers for turning vectors in the ground plane, facing a target by yaw, editing node
 * placement, rounding vectors, and sizing or filling containers. The plain vector tests need no
 * scene; the node tests share a fixture with a moved and scaled parent, so that mixing up local
 * and world values gives a different result. Rotations and turned vectors are compared within a
 * tolerance, while whole-number results are compared exactly.
 */
#include "game/utilities/array_extension.h"
#include "game/utilities/list_extension.h"
#include "game/utilities/quaternion_extension.h"
#include "game/utilities/transform_extension.h"
#include "game/utilities/transform_values.h"
#include "game/utilities/vector3_extension.h"

#include "math_print.h"
#include "test_scene.h"

#include <array>
#include <vector>

namespace {

using Engine::Quat;
using Engine::Vec3;
using Extensions::QuaternionExtension;
using Extensions::TransformExtension;
using TestSupport::Near;
using TestSupport::SameRotation;

// The height is dropped before turning, so (1, 5, 0) by 90 degrees gives (0, 0, 1). In the plane x
// becomes x cos - z sin and z becomes x sin + z cos. This is the opposite sense to a yaw made with
// Quat::Euler, where positive angles turn +Z towards +X.
TEST(PlaneRotations, TurnPlusXTowardsPlusZForPositiveAngles) {
    struct Case {
        Vec3 direction;
        float angle;
        Vec3 expected;
    };
    const Case cases[] = {
        {{1, 5, 0}, 90, {0, 0, 1}},   {{1, 5, 0}, -90, {0, 0, -1}},
        {{0, 0, 1}, 90, {-1, 0, 0}},  {{2, 3, 1}, 0, {2, 0, 1}},
        {{1, 0, 0}, 180, {-1, 0, 0}}, {{1, 0, 0}, 45, {0.70710678f, 0, 0.70710678f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(TransformExtension::RotateVector3(c.direction, c.angle), c.expected, 1e-5f))
            << c.angle;
    }
}

TEST(PlaneRotations, AroundACentreAddsTheTwoHeights) {
    // The first argument is the centre. The offset (1, 0) in x and z turns into (0, 1), which
    // gives x 1 and z 2, and the height is the sum 2 + 3 = 5. The sum holds even for a zero angle,
    // as the next case shows, so the call does not return the point unchanged.
    EXPECT_TRUE(Near(TransformExtension::RotateVector3Around({1, 2, 1}, {2, 3, 1}, 90), {1, 5, 2}, 1e-5f));
    EXPECT_TRUE(Near(TransformExtension::RotateVector3Around({1, 2, 1}, {2, 3, 1}, 0), {2, 5, 1}, 1e-5f));
    EXPECT_TRUE(Near(TransformExtension::RotateVector3Around({0, 0, 0}, {0, 1, 2}, -90), {2, 1, 0}, 1e-5f));
}

TEST(WidthDepth, DifferenceDropsTheHeight) {
    // The second position is subtracted from the first: 3 - 1 = 2 and 5 - 2 = 3, with y forced to
    // 0 whatever the heights are.
    EXPECT_EQ(TransformExtension::WidthDepthDifference(Vec3{3, 7, 5}, Vec3{1, 100, 2}), (Vec3{2, 0, 3}));
}

// The yaw comes from the x and z difference. From the origin to (1, 10, 1) that is (1, 1), hence
// 45 degrees, and the height of 10 must not tilt the result.
TEST(FacingYaw, LookAtYTakesTheYawOnly) {
    const Quat rotation = QuaternionExtension::LookAtY(Vec3{0, 0, 0}, Vec3{1, 10, 1});
    EXPECT_TRUE(SameRotation(rotation, Quat::Euler(0, 45, 0)));
    EXPECT_NEAR(rotation.Forward().y, 0.0f, 1e-6f) << "no pitch";
    EXPECT_TRUE(Near(rotation.Up(), Vec3::Up(), 1e-5f)) << "no roll";
    EXPECT_TRUE(
        SameRotation(QuaternionExtension::LookAtY(Vec3{5, 0, 5}, Vec3{5, -3, 1}), Quat::Euler(0, 180, 0)));
    EXPECT_TRUE(
        SameRotation(QuaternionExtension::LookAtY(Vec3{0, 2, 0}, Vec3{-4, 2, 0}), Quat::Euler(0, -90, 0)));
}

TEST(FacingYaw, PositionFormWithNoHorizontalDirectionIsIdentity) {
    // Straight up, straight down and the same point leave no horizontal direction to take a yaw
    // from. The position form has no current rotation to fall back on, so it returns identity; the
    // node form keeps the node's own rotation instead.
    for (const Vec3 target : {Vec3{0, 10, 0}, Vec3{0, -1, 0}, Vec3{0, 0, 0}}) {
        EXPECT_EQ(QuaternionExtension::LookAtY(Vec3{}, target), Quat::Identity());
    }
}

class NodeExtensions : public TestSupport::SceneTest {
protected:
    NodeExtensions() {
        parent = GetScene().CreateNode("parent");
        parent->SetPosition({10, 20, 30});
        parent->SetLocalScale({2, 2, 2});
        node = GetScene().CreateNode("node", parent);
        node->SetLocalPosition({1, 2, 3});
        node->SetLocalScale({1, 2, 3});
    }
    Engine::Node* parent;
    Engine::Node* node;
};

TEST_F(NodeExtensions, NodeLookAtYUsesWorldPositionsAndKeepsTheRotationWithNoHorizontalDirection) {
    Engine::Node* target = GetScene().CreateNode("target");
    // Offsets are added to the world position. Since the parent is moved and scaled, a helper that
    // read local positions would find another direction and miss the 45 degrees.
    target->SetPosition(node->Position() + Vec3{1, 10, 1});
    EXPECT_TRUE(SameRotation(QuaternionExtension::LookAtY(*node, *target), Quat::Euler(0, 45, 0)));

    node->SetRotation(Quat::Euler(10, 30, 5));
    target->SetPosition(node->Position() + Vec3{0, 4, 0});
    EXPECT_EQ(QuaternionExtension::LookAtY(*node, *target), node->Rotation());
}

TEST_F(NodeExtensions, ComponentSettersReplaceOneComponentOnly) {
    // Pairs a setter with the reader for the space it writes in. The lambdas below capture
    // nothing, which is what lets them convert to these plain function pointers.
    struct Case {
        void (*set)(Engine::Node&, float);
        Vec3 (*read)(const Engine::Node&);
        Vec3 expected;
    };
    const auto world = [](const Engine::Node& n) { return n.Position(); };
    const auto local = [](const Engine::Node& n) { return n.LocalPosition(); };
    const auto scale = [](const Engine::Node& n) { return n.LocalScale(); };
    // The node starts at local (1, 2, 3), world (12, 24, 36) under a parent scaled by 2, scale (1, 2, 3).
    const Case cases[] = {
        {&TransformExtension::SetX, world, {-1, 24, 36}},
        {&TransformExtension::SetY, world, {12, -1, 36}},
        {&TransformExtension::SetZ, world, {12, 24, -1}},
        {&TransformExtension::SetLocalX, local, {-1, 2, 3}},
        {&TransformExtension::SetLocalY, local, {1, -1, 3}},
        {&TransformExtension::SetLocalZ, local, {1, 2, -1}},
        {&TransformExtension::SetLocalScaleX, scale, {-1, 2, 3}},
        {&TransformExtension::SetLocalScaleY, scale, {1, -1, 3}},
        {&TransformExtension::SetLocalScaleZ, scale, {1, 2, -1}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Restored for each case, because the setters work on the same node. SetX to a world -1,
        // for instance, also changes the local x, to (-1 - 10) / 2 = -5.5, and would spoil the
        // later local cases.
        node->SetLocalPosition({1, 2, 3});
        node->SetLocalScale({1, 2, 3});
        cases[i].set(*node, -1.0f);
        EXPECT_TRUE(Near(cases[i].read(*node), cases[i].expected)) << "setter " << i;
    }
}

TEST_F(NodeExtensions, NodeWidthDepthDifferenceUsesTheWorldPosition) {
    // The node's world position is (12, 24, 36), so the difference to (2, 0, 6) is 10 and 30. Its
    // local (1, 2, 3) would give -1 and -3.
    EXPECT_EQ(TransformExtension::WidthDepthDifference(*node, Vec3{2, 0, 6}), (Vec3{10, 0, 30}));
}

TEST_F(NodeExtensions, ResetClearsLocalPlacementButNotScale) {
    node->SetLocalRotation(Quat::Euler(0, 90, 0));
    TransformExtension::Reset(*node);
    EXPECT_EQ(node->LocalPosition(), Vec3{});
    EXPECT_EQ(node->LocalRotation(), Quat::Identity());
    EXPECT_EQ(node->LocalScale(), (Vec3{1, 2, 3}));
}

TEST_F(NodeExtensions, GetChildrenListsDirectChildrenInOrder) {
    Engine::Node* second = GetScene().CreateNode("second", parent);
    // Placed one level deeper, so a search that walks the whole subtree would list it and fail the
    // comparison.
    GetScene().CreateNode("grandchild", node);
    EXPECT_EQ(TransformExtension::GetChildren(*parent), (std::vector<Engine::Node*>{node, second}));
    EXPECT_TRUE(TransformExtension::GetChildren(*second).empty());
}

TEST(VectorHelpers, FloorsGoDownAndAbsIsInPlace) {
    // Floor differs from a cast for negative values: -0.5 becomes -1, where truncation would give
    // 0. The two-component form takes x and z and leaves out the height, hence (-1, 2).
    EXPECT_EQ(Extensions::Vector3Extension::FloorToInt2(Vec3{-0.5f, 9, 2.7f}), (Engine::Vec2Int{-1, 2}));
    EXPECT_EQ(Extensions::Vector3Extension::FloorToInt3(Vec3{-0.5f, 9, 2.7f}), (Engine::Vec3Int{-1, 9, 2}));
    // An exact -2 stays, while -2.01 goes down to -3.
    EXPECT_EQ(Extensions::Vector3Extension::FloorToInt3(Vec3{-2, -2.01f, 0}), (Engine::Vec3Int{-2, -3, 0}));
    Vec3 v{-1, 2, -3.5f};
    Extensions::Vector3Extension::Abs(v);
    EXPECT_EQ(v, (Vec3{1, 2, 3.5f}));
}

TEST(ContainerHelpers, FillByIndexesReplacesTheContents) {
    std::vector<int> list{7, 8};
    Extensions::ListExtension::FillByIndexes(list, 3);
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2}));
    // A count of 0 must still clear the old contents, so nothing of the earlier fill remains.
    Extensions::ListExtension::FillByIndexes(list, 0);
    EXPECT_TRUE(list.empty());
}

TEST(ContainerHelpers, GetSizeIsColumnsThenRows) {
    const int grid[2][3] = {};
    // Two rows of three give (3, 2): x holds the length of a row and y the number of rows.
    EXPECT_EQ(Extensions::ArrayExtension::GetSize(grid), (Engine::Vec2Int{3, 2}));
    const std::array<std::array<float, 4>, 1> row{};
    EXPECT_EQ(Extensions::ArrayExtension::GetSize(row), (Engine::Vec2Int{4, 1}));
    // With no rows there is no first row to measure, so the column count is 0 as well.
    EXPECT_EQ(Extensions::ArrayExtension::GetSize(std::vector<std::vector<int>>{}), (Engine::Vec2Int{0, 0}));
}

TEST(Placements, TransformValuesFromEulerAnglesUseTheEngineConversion) {
    // The explicit Vec3 selects the constructor that takes Euler angles; passing a Quat selects
    // the other one, which keeps the rotation as given.
    const Structures::TransformValues fromEuler({1, 2, 3}, Vec3{10, 20, 30});
    EXPECT_EQ(fromEuler.Position, (Vec3{1, 2, 3}));
    EXPECT_EQ(fromEuler.Rotation, Quat::Euler(10, 20, 30));
    const Structures::TransformValues fromQuat({4, 5, 6}, Quat::Euler(0, 90, 0));
    EXPECT_EQ(fromQuat.Rotation, Quat::Euler(0, 90, 0));
}

} // namespace
