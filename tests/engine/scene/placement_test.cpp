/*
 * Checks how nodes combine their local placement with their parents', and what happens to it when
 * the tree changes. World values are read before a change and compared afterwards, because a
 * default re-parenting must rewrite the local values so that the node stays where it was. Another
 * group of checks covers the counters that tell watchers something has moved or changed layer. The
 * last test joins the tree with activity and the refusal of cycles.
 */
#include "test_scene.h"

#include <functional>

namespace {

using Engine::Node;
using Engine::Quat;
using Engine::Vec3;

// Allows a small difference, since rotations and scales pass through float arithmetic and rarely
// come back bit for bit.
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

    // The local {0, 0, 1} is scaled to {0, 0, 2}, turned to {2, 0, 0}, then shifted by the
    // parent's 10 along x.
    ExpectNear(child->Position(), {12, 0, 0}); // local +z turned to +x, doubled
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(child->LossyScale(), {2, 2, 2});

    // The child's position was read just above, so a cached value that was not refreshed would
    // still say 12 here.
    parent->SetPosition({0, 5, 0});
    ExpectNear(child->Position(), {2, 5, 0}); // a parent's move reaches the cached child

    child->SetPosition({0, 5, 4});
    // The same steps in reverse: the offset from the parent is {0, 0, 4}, turning it back gives
    // {-4, 0, 0}, and dividing by the scale of 2 gives {-2, 0, 0}.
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
    // Takes index 0 under b, so the moved node has to land at index 1 to count as last.
    GetScene().CreateNode("first", b);
    Node* moving = GetScene().CreateNode("moving", a);
    moving->SetLocalPosition({0, 1, 2});
    moving->SetLocalScale({1, 3, 1});

    // Read before SetParent, since these are the values that have to survive it.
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

    // A null parent makes the node a root of the scene, placed after the existing roots and again
    // left where it was in the world.
    moving->SetParent(nullptr);
    EXPECT_EQ(GetScene().Root(GetScene().RootCount() - 1), moving);
    ExpectNear(moving->Position(), position);
}

// Pooled objects go back and forth between holders at the origin; a holder elsewhere takes the long way.
TEST_F(Placement, ReparentingKeepsWorldPlacementUnderHoldersAtTheOriginAndElsewhere) {
    // The rows differ from a plain holder in one respect at a time: not at all, by rotation, by
    // scale, or by position. Code that took a shortcut for any holder at the origin would fail on
    // the turned or scaled row.
    struct Case {
        const char* holder;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    } cases[] = {
        {"at the origin", Vec3::Zero(), Quat::Identity(), Vec3::One()},
        {"turned at the origin", Vec3::Zero(), Quat::Euler(0, 90, 0), Vec3::One()},
        {"scaled at the origin", Vec3::Zero(), Quat::Identity(), {2, 2, 2}},
        {"away from the origin", {0, 0, 4}, Quat::Identity(), Vec3::One()},
    };
    Node* from = GetScene().CreateNode("from");
    // The starting parent is shifted, turned and unevenly scaled, so keeping the local values
    // unchanged would put the node somewhere else.
    from->SetLocalPosition({3, 1, -2});
    from->SetLocalRotation(Quat::Euler(10, 45, 0));
    from->SetLocalScale({1, 2, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        Node* holder = GetScene().CreateNode(c.holder);
        holder->SetLocalPosition(c.position);
        holder->SetLocalRotation(c.rotation);
        holder->SetLocalScale(c.scale);
        Node* moving = GetScene().CreateNode("moving", from);
        moving->SetLocalPosition({1, 0, 2});
        Node* child = GetScene().CreateNode("child", moving);
        child->SetLocalPosition({0, 1, 0});
        const Vec3 position = moving->Position();
        const Quat rotation = moving->Rotation();
        const Vec3 scale = moving->LossyScale();
        const Vec3 childPosition = child->Position();
        // Read from the child, which is not re-parented itself, to check that the change reaches
        // nodes further down.
        const uint64_t version = child->PlacementVersion();

        moving->SetParent(holder);
        ExpectNear(moving->Position(), position);
        EXPECT_NEAR(Quat::Angle(moving->Rotation(), rotation), 0.0f, 0.05f);
        ExpectNear(moving->LossyScale(), scale);
        ExpectNear(child->Position(), childPosition);
        // The version must change even though the child's world position did not, because it now
        // hangs below different nodes.
        EXPECT_NE(child->PlacementVersion(), version) << "watchers learn of the new parent";

        moving->SetParent(from);
        ExpectNear(moving->Position(), position);
        // The way back has to restore the original local offset, so repeated trips between holders
        // do not drift.
        ExpectNear(moving->LocalPosition(), {1, 0, 2});
    }
}

// Services watching many nodes rely on the count growing before any placement version changes.
TEST_F(Placement, TheScenesChangeCountsGrowWithEveryPlacementOrLayerChangeAndOnlyThen) {
    Node* parent = GetScene().CreateNode("parent");
    Node* node = GetScene().CreateNode("node", parent);
    Node* holder = GetScene().CreateNode("holder");
    // The cases run in order on the same three nodes, so rows depend on earlier ones. Setting the
    // same layer has no effect only because the row before it already chose 5, and the node is
    // still under the parent when that is turned and scaled. Reordering rows can change their
    // expected results.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool moves;
        bool relayers;
    } cases[] = {
        {"reading placements", [&] { (void)node->Position(), (void)node->PlacementVersion(); }, false, false},
        {"moving the node",
         [&] {
             node->SetLocalPosition({1, 0, 0});
         },
         true, false},
        {"turning the parent", [&] { parent->SetRotation(Quat::Euler(0, 30, 0)); }, true, false},
        {"scaling the parent",
         [&] {
             parent->SetLocalScale({2, 2, 2});
         },
         true, false},
        {"re-parenting under the holder", [&] { node->SetParent(holder); }, true, false},
        {"re-parenting without keeping placement", [&] { node->SetParent(parent, false); }, true, false},
        {"changing the layer", [&] { node->SetLayer(5); }, false, true},
        {"setting the same layer", [&] { node->SetLayer(5); }, false, false},
        {"reordering siblings", [&] { node->SetSiblingIndex(0); }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        (void)node->PlacementVersion(); // settles what earlier cases left to recompute
        // Read after the pending recalculation has been settled, so a later difference comes from
        // the case itself.
        const uint64_t placements = GetScene().PlacementChangeCount();
        const uint64_t layers = GetScene().LayerChangeCount();
        const uint64_t version = node->PlacementVersion();
        c.apply();
        // Asks only whether the count changed, not by how much, so one action may raise it more
        // than once.
        EXPECT_EQ(GetScene().PlacementChangeCount() != placements, c.moves);
        EXPECT_EQ(node->PlacementVersion() != version, c.moves);
        EXPECT_EQ(GetScene().LayerChangeCount() != layers, c.relayers);
    }
}

TEST_F(Placement, ReparentingUnderAnInactiveParentDisablesAndRefusesCycles) {
    // Mirrors the enabled state, so the test can see the hooks' effect without a log of calls.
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
    // Without this starting point, the later check for false could pass on a component that was
    // never enabled.
    ASSERT_TRUE(flag->live);
    // The node's own flag is not touched; it goes inactive because its new parent is, and that
    // runs OnDisable.
    node->SetParent(hidden);
    EXPECT_FALSE(flag->live);
    // The request is dropped and the node keeps its present parent; accepting it would cut both
    // nodes off in a loop.
    node->SetParent(child);
    EXPECT_EQ(node->Parent(), hidden) << "a node cannot go under its own child";
}

} // namespace
