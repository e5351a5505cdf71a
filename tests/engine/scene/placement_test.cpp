#include "test_scene.h"

namespace {

using Engine::Node;
using Engine::Quat;
using Engine::Vec3;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class Placement : public TestSupport::SceneTest {};

TEST_F(Placement, ChildWorldPlacementComposesParentPositionRotationAndScale) {
    Node* parent = GetScene().CreateNode("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quat::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Node* child = GetScene().CreateNode("child", parent);
    child->SetLocalPosition({0, 0, 1});

    ExpectNear(child->Position(), {12, 0, 0}); // local +z turned to +x, doubled
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(child->LossyScale(), {2, 2, 2});

    parent->SetPosition({0, 5, 0});
    ExpectNear(child->Position(), {2, 5, 0}); // a parent's move reaches the cached child

    child->SetPosition({0, 5, 4});
    ExpectNear(child->LocalPosition(), {-2, 0, 0});
    ExpectNear(child->InverseTransformPoint(child->TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(Placement, ReparentingKeepsWorldPlacementAndPutsTheNodeLast) {
    Node* a = GetScene().CreateNode("a");
    a->SetLocalPosition({1, 2, 3});
    a->SetLocalRotation(Quat::Euler(0, 45, 0));
    Node* b = GetScene().CreateNode("b");
    b->SetLocalPosition({-5, 0, 0});
    b->SetLocalRotation(Quat::Euler(0, -30, 0));
    b->SetLocalScale({2, 1, 0.5f});
    GetScene().CreateNode("first", b);
    Node* moving = GetScene().CreateNode("moving", a);
    moving->SetLocalPosition({0, 1, 2});
    moving->SetLocalScale({1, 3, 1});

    const Vec3 position = moving->Position();
    const Quat rotation = moving->Rotation();
    const Vec3 scale = moving->LossyScale();
    moving->SetParent(b);

    EXPECT_EQ(moving->Parent(), b);
    EXPECT_EQ(b->Child(1), moving);
    EXPECT_EQ(moving->SiblingIndex(), 1u);
    EXPECT_EQ(a->ChildCount(), 0u);
    ExpectNear(moving->Position(), position);
    EXPECT_NEAR(Quat::Angle(moving->Rotation(), rotation), 0.0f, 0.05f);
    ExpectNear(moving->LossyScale(), scale);

    moving->SetParent(nullptr);
    EXPECT_EQ(GetScene().Root(GetScene().RootCount() - 1), moving);
    ExpectNear(moving->Position(), position);
}

TEST_F(Placement, ReparentingUnderAnInactiveParentDisablesAndRefusesCycles) {
    struct Flag : Engine::Component {
        bool live = false;
        void OnEnable() override { live = true; }
        void OnDisable() override { live = false; }
    };
    Node* hidden = GetScene().CreateNode("hidden");
    hidden->SetActive(false);
    Node* node = GetScene().CreateNode("node");
    Node* child = GetScene().CreateNode("child", node);
    auto* flag = node->AddComponent<Flag>();
    ASSERT_TRUE(flag->live);
    node->SetParent(hidden);
    EXPECT_FALSE(flag->live);
    node->SetParent(child);
    EXPECT_EQ(node->Parent(), hidden) << "a node cannot go under its own child";
}

} // namespace
