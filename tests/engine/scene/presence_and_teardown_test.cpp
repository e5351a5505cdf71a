/*
 * Checks that IsPresent turns false as soon as Destroy is requested, although the handle still
 * resolves until the flush, and that a dying scene disables the components of both roots while
 * both trees are whole. The reporters write to a global list, since they are gone by the time the
 * result can be read.
 */
#include "test_scene.h"

#include <string>
#include <vector>

namespace {

TEST(Presence, IsFalseFromTheMomentDestructionIsRequested) {
    Engine::Scene scene;
    Engine::Node* node = scene.CreateNode("tree");
    Engine::Node* child = scene.CreateNode("trunk", node);
    auto* component = child->AddComponent<Engine::Component>();
    auto* alone = node->AddComponent<Engine::Component>();
    Engine::Ref<Engine::Node> nodeRef(node);
    Engine::Ref<Engine::Component> componentRef(component);
    Engine::Ref<Engine::Component> aloneRef(alone);
    EXPECT_TRUE(Engine::IsPresent(nodeRef) && Engine::IsPresent(componentRef) && Engine::IsPresent(aloneRef));

    // Destroying one component must not count its node as going, hence the check on nodeRef.
    scene.Destroy(alone);
    EXPECT_FALSE(Engine::IsPresent(aloneRef));
    EXPECT_TRUE(Engine::IsPresent(nodeRef));

    scene.Destroy(node);
    EXPECT_TRUE(nodeRef.IsSet() && static_cast<bool>(nodeRef)) << "the handle still resolves this frame";
    EXPECT_FALSE(Engine::IsPresent(nodeRef));
    EXPECT_FALSE(Engine::IsPresent(componentRef)) << "a component of a node being destroyed";
    scene.FlushDestroyed();
    EXPECT_FALSE(Engine::IsPresent(componentRef));
    EXPECT_FALSE(Engine::IsPresent(Engine::Ref<Engine::Node>()));
}

std::vector<std::string> g_seen;

// On being disabled, reports whether the other root is still there and still has its child.
struct LeaveReporter : Engine::Component {
    Engine::Ref<Engine::Node> other;
    void OnDisable() override {
        g_seen.push_back(Engine::IsPresent(other) && other->ChildCount() == 1 ? "intact" : "gone");
    }
};

TEST(SceneTeardown, DeactivatesEveryRootBeforeDestroyingAny) {
    g_seen.clear();
    {
        Engine::Scene scene;
        Engine::Node* first = scene.CreateNode("first");
        Engine::Node* second = scene.CreateNode("second");
        scene.CreateNode("a", first);
        scene.CreateNode("b", second);
        // Each root watches the other. Were the first tree destroyed before the second was
        // disabled, the second reporter would find no child there and log "gone".
        first->AddComponent<LeaveReporter>()->other = second;
        second->AddComponent<LeaveReporter>()->other = first;
    }
    EXPECT_EQ(g_seen, (std::vector<std::string>{"intact", "intact"}));
}

} // namespace
