/*
 * Checks that a tree still under construction can be thrown away, in part or whole, without its
 * components' hooks running and without touching live nodes.
 */
#include "test_scene.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_hooks;

struct Watcher : Engine::Component {
    void OnCreate() override { g_hooks.push_back("create"); }
    void OnDestroy() override { g_hooks.push_back("destroy"); }
};

using DiscardBuild = TestSupport::SceneTest;

TEST_F(DiscardBuild, RemovesAnUnfinishedBuildAtOnceWithoutHooksAndLeavesLiveNodesAlone) {
    g_hooks.clear();
    Engine::Node* live = GetScene().CreateNode("Live");
    live->AddComponent<Watcher>();
    // Taken after the live node and its component exist, so returning to this number means that
    // everything built later has been freed.
    const size_t objects = Engine::Object::LiveCount();

    Engine::Node* build = GetScene().CreateNodeForBuild("Build", live);
    // Made with the ordinary call, yet it counts as part of the build because its parent does.
    Engine::Node* inner = GetScene().CreateNode("Inner", build);
    inner->AddComponent<Watcher>();
    GetScene().DiscardBuild(inner); // a part of the build may go on its own
    EXPECT_EQ(build->ChildCount(), 0u);
    // Puts a component back below the root, so discarding the build has a subtree to remove.
    GetScene().CreateNode("Inner", build)->AddComponent<Watcher>();
    GetScene().DiscardBuild(build);
    EXPECT_EQ(live->ChildCount(), 0u);
    EXPECT_EQ(Engine::Object::LiveCount(), objects);

    GetScene().DiscardBuild(live); // not being built: nothing happens
    EXPECT_EQ(GetScene().RootCount(), 1u);
    EXPECT_EQ(g_hooks, std::vector<std::string>{"create"}) << "only the live watcher ever ran";
}

} // namespace
