/*
 * Checks that saved node placements come back as world or local values, whichever pair of calls
 * was used. Each test saves, disturbs the node or its parent, then loads and compares. The saver
 * keeps its entries per node between those calls, so the tests also cover nodes without an entry,
 * repeated saves and destroyed nodes.
 */
#include "game/utilities/transform_saver.h"

#include "math_print.h"
#include "test_scene.h"

#include <vector>

namespace {

using Engine::Quat;
using Engine::Vec3;
using TestSupport::Near;
using TestSupport::SameRotation;
using Utilities::TransformSaver;

class Saver : public TestSupport::SceneTest {
protected:
    // The parent's offset makes the two spaces differ: local (1, 2, 3) is world (11, 2, 3). A
    // saver that mixed them up would fail the comparisons.
    Saver() {
        parent = GetScene().CreateNode("parent");
        parent->SetPosition({10, 0, 0});
        node = GetScene().CreateNode("node", parent);
        node->SetLocalPosition({1, 2, 3});
        node->SetLocalRotation(Quat::Euler(0, 30, 0));
    }
    Engine::Node* parent;
    Engine::Node* node;
    TransformSaver saver;
};

TEST_F(Saver, LoadRestoresTheWorldPlacementEvenAfterTheParentMoved) {
    saver.Save(*node);
    const Vec3 worldPosition = node->Position();
    const Quat worldRotation = node->Rotation();
    // With the parent moved and turned, putting back the old local values would give a different
    // world placement, so the load has to work against the parent's current transform.
    parent->SetPosition({0, 5, 0});
    parent->SetRotation(Quat::Euler(0, 90, 0));
    node->SetLocalPosition({});

    saver.Load(*node);
    EXPECT_TRUE(Near(node->Position(), worldPosition));
    EXPECT_TRUE(SameRotation(node->Rotation(), worldRotation));
}

TEST_F(Saver, LoadLocalRestoresTheLocalPlacementUnderAMovedParent) {
    saver.SaveLocal(*node);
    parent->SetPosition({0, 5, 0});
    node->SetLocalPosition({7, 7, 7});
    node->SetLocalRotation(Quat::Identity());

    saver.LoadLocal(*node);
    EXPECT_EQ(node->LocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_TRUE(SameRotation(node->LocalRotation(), Quat::Euler(0, 30, 0)));
    // The local offset now hangs from the parent's new place: (0, 5, 0) + (1, 2, 3) = (1, 7, 3),
    // not the old world position.
    EXPECT_TRUE(Near(node->Position(), {1, 7, 3}));
}

TEST_F(Saver, NodeNeverSavedStaysWhereItIs) {
    saver.Load(*node);
    saver.LoadLocal(*node);
    EXPECT_EQ(node->LocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_FALSE(saver.HasEntry(*node));
}

TEST_F(Saver, SavingAgainReplacesTheEntry) {
    saver.SaveLocal(*node);
    node->SetLocalPosition({4, 4, 4});
    saver.SaveLocal(*node);
    node->SetLocalPosition({});
    saver.LoadLocal(*node);
    EXPECT_EQ(node->LocalPosition(), (Vec3{4, 4, 4}));
}

TEST_F(Saver, ArrayFormsHandleEachNodeInOrderAndSkipNulls) {
    Engine::Node* other = GetScene().CreateNode("other");
    // This node has no parent, so its world position is also its local one and SaveLocal records
    // it.
    other->SetPosition({0, 0, 9});
    const std::vector<Engine::Node*> nodes{node, nullptr, other};
    saver.SaveLocal(nodes);
    node->SetLocalPosition({});
    other->SetPosition({});

    saver.LoadLocal(nodes);
    EXPECT_EQ(node->LocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(other->Position(), (Vec3{0, 0, 9}));
    saver.Load(std::span<Engine::Node* const>{}); // an absent list does nothing
}

TEST_F(Saver, ADestroyedNodesEntryIsNeverTakenByALaterNode) {
    saver.Save(*node);
    GetScene().Destroy(node);
    // The flush completes the destruction before new nodes are made. An allocator may then give a
    // new node the old address, so matching entries by address alone could find the stale one;
    // several tries make such reuse more likely.
    GetScene().FlushDestroyed();
    for (int i = 0; i < 8; ++i) {
        Engine::Node* fresh = GetScene().CreateNode("fresh", parent);
        EXPECT_FALSE(saver.HasEntry(*fresh));
    }
}

} // namespace
