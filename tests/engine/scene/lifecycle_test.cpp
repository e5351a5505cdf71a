/*
 * Pins down when component hooks run and in what order, from building a tree through frames to its
 * destruction. Recorder components append "label:hook" to one shared list, and the tests compare
 * that list whole, so an extra call fails as surely as a missing one. Create and enable run as
 * soon as a component becomes live, start waits for a frame, and destruction waits for the end of
 * one. Later tests cover hook lists and lookups in the tree.
 */
#include "test_scene.h"

#include <string>
#include <vector>

namespace {

using Engine::Node;

// Shared by all recorders in this file so that the order between different components shows up,
// not just the order within one.
std::vector<std::string> g_calls;

struct Recorder : Engine::Component {
    explicit Recorder(std::string name) : label(std::move(name)) {}
    std::string label;
    void OnCreate() override { g_calls.push_back(label + ":create"); }
    void OnEnable() override { g_calls.push_back(label + ":enable"); }
    void OnStart() override { g_calls.push_back(label + ":start"); }
    void OnUpdate() override { g_calls.push_back(label + ":update"); }
    void OnDisable() override { g_calls.push_back(label + ":disable"); }
    void OnDestroy() override { g_calls.push_back(label + ":destroy"); }
};

// Overrides no hook, so the scene has no reason to visit it.
struct Quiet : Engine::Component {};

Recorder* AddRecorder(Node* node, std::string label) {
    return node->AddComponent<Recorder>(std::move(label));
}

class Lifecycle : public TestSupport::SceneTest {
protected:
    // The list outlives each test, so it has to be emptied before the next one fills it.
    Lifecycle() { g_calls.clear(); }
};

TEST_F(Lifecycle, TreeBuiltThenCompletedRunsCreateAndEnableDepthFirstThenStartBeforeFirstUpdate) {
    Node* root = GetScene().CreateNodeForBuild("root");
    // The child joins the unfinished build through its parent, which is why its recorder stays
    // silent too.
    Node* child = GetScene().CreateNode("child", root);
    AddRecorder(root, "r");
    AddRecorder(child, "c");
    EXPECT_TRUE(g_calls.empty()) << "nothing runs while the tree is being built";

    GetScene().CompleteBuild(root);
    // A node's component gets both create and enable before the walk goes down to the child; it is
    // not one pass of creates followed by one of enables.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:create", "r:enable", "c:create", "c:enable"}));

    g_calls.clear();
    Frame();
    // Starts for the whole tree come before the first update, so an update may count on its
    // neighbours having started.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:start", "c:start", "r:update", "c:update"}));
}

TEST_F(Lifecycle, InactiveTreeCreatesNothingUntilActivatedAndCreateRunsOnce) {
    Node* root = GetScene().CreateNode("root");
    // Has to come before the recorder is added, because adding to an active node would run create
    // and enable at once.
    root->SetActive(false);
    AddRecorder(root, "r");
    Frame();
    EXPECT_TRUE(g_calls.empty());

    root->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:create", "r:enable"}));
    // Switched off and on before any frame has run. The component is disabled and enabled again,
    // but it is not created twice, and its single start comes with the frame.
    root->SetActive(false);
    root->SetActive(true);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:create", "r:enable", "r:disable", "r:enable", "r:start",
                                                 "r:update"}));
}

struct Spawner : Engine::Component {
    bool spawned = false;
    void OnUpdate() override {
        if (!spawned) {
            // Set so that later frames do not spawn again, which would add more entries to the
            // second comparison.
            spawned = true;
            AddRecorder(GetScene().CreateNode("late"), "late");
        }
    }
};

TEST_F(Lifecycle, ComponentMadeMidFrameStartsOnTheNextFrame) {
    GetScene().CreateNode("spawner")->AddComponent<Spawner>();
    Frame();
    // Create and enable ran inside the spawner's own update, but the newcomer gets neither start
    // nor update in that frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late:create", "late:enable"}));
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late:start", "late:update"}));
}

TEST_F(Lifecycle, DeactivationDisablesEverythingBelowAndSkipsUpdates) {
    Node* root = GetScene().CreateNode("root");
    Node* child = GetScene().CreateNode("child", root);
    AddRecorder(child, "c");
    Frame();
    g_calls.clear();

    root->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag is untouched: it is inactive only through its parent.
    EXPECT_TRUE(child->ActiveSelf());
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c:disable"}));
}

TEST_F(Lifecycle, DestructionHappensAtTheEndOfTheFrameAndNullsHandles) {
    Node* root = GetScene().CreateNode("root");
    Engine::Ref<Node> rootRef(root);
    // Watches a component on a child of the destroyed node, so its handle shows that destruction
    // reaches the whole subtree.
    Engine::Ref<Recorder> recorder(AddRecorder(GetScene().CreateNode("child", root), "c"));
    Frame();
    g_calls.clear();

    // Only marks the tree. The component still gets its update in the coming frame, and disable
    // and destroy follow at the end.
    GetScene().Destroy(root);
    EXPECT_TRUE(root->IsDestroying());
    EXPECT_TRUE(rootRef) << "still present until the end of the frame";
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c:update", "c:disable", "c:destroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(GetScene().RootCount(), 0u);
}

struct ChildDestroyer : Engine::Component {
    void OnUpdate() override {
        // Destroying every child while walking them must not disturb the walk.
        for (Node* child : GetNode().Children()) {
            GetScene().Destroy(child);
        }
        // Read after the loop has marked the children; it still gives the full count because they
        // leave the parent at the end of the frame.
        visited = GetNode().ChildCount();
    }
    size_t visited = 0;
};

TEST_F(Lifecycle, DestroyingATreeWhileIteratingItKeepsTheIterationValid) {
    Node* root = GetScene().CreateNode("root");
    for (int i = 0; i < 5; ++i) {
        AddRecorder(GetScene().CreateNode("n" + std::to_string(i), root), "n" + std::to_string(i));
    }
    // Sits on the root, which is not destroyed itself, so the pointer can still be read after the
    // frame.
    auto* destroyer = root->AddComponent<ChildDestroyer>();
    Frame();
    EXPECT_EQ(destroyer->visited, 5u);
    EXPECT_EQ(root->ChildCount(), 0u);
}

TEST_F(Lifecycle, OnlyComponentsThatOverrideAHookAreVisited) {
    Node* node = GetScene().CreateNode("n");
    node->AddComponent<Quiet>();
    node->AddComponent<Quiet>();
    AddRecorder(node, "r");
    Frame();
    // Three components are live, but the update list holds just the recorder. The fixed-update
    // list is empty because no component here overrides that hook.
    EXPECT_EQ(GetScene().HookListSize(Engine::Hook::Update), 1u);
    EXPECT_EQ(GetScene().HookListSize(Engine::Hook::FixedUpdate), 0u);
}

// A pair of related types, to show that a lookup for the base type also finds components of the
// derived one.
struct Base : Engine::Component {};
struct Derived : Base {};

TEST_F(Lifecycle, ComponentLookupsFollowAddOrderDepthFirstAndActiveOnly) {
    Node* root = GetScene().CreateNode("root");
    Node* a = GetScene().CreateNode("a", root);
    Node* b = GetScene().CreateNode("b", root);
    // Made after b although it comes before it in depth-first order, so a search that followed
    // node creation would give a different answer.
    Node* a1 = GetScene().CreateNode("a1", a);
    auto* rootBase = root->AddComponent<Base>();
    auto* a1Derived = a1->AddComponent<Derived>();
    auto* bDerived = b->AddComponent<Derived>();

    EXPECT_EQ(root->GetComponent<Base>(), rootBase);
    EXPECT_EQ(root->GetComponentInChildren<Derived>(), a1Derived) << "depth-first: a's subtree before b";
    EXPECT_EQ(root->GetComponentsInChildren<Base>(), (std::vector<Base*>{rootBase, a1Derived, bDerived}));
    // The search upwards begins at the node itself, so a1's own component is found before the
    // root's.
    EXPECT_EQ(a1->GetComponentInParent<Base>(), a1Derived);
    EXPECT_EQ(b->GetComponentInParent<Quiet>(), nullptr);

    // Hides a1 through its parent. The default search then skips that branch and reaches b, while
    // passing true looks into inactive nodes too.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Derived>(), bDerived);
    EXPECT_EQ(root->GetComponentInChildren<Derived>(true), a1Derived);
    // Find takes a path below the node it is called on, without that node's name, whereas Path
    // begins with the root's name.
    EXPECT_EQ(root->Find("a/a1"), a1);
    EXPECT_EQ(root->Find("a/zz"), nullptr);
    EXPECT_EQ(a1->Path(), "root/a/a1");
}

} // namespace
