/*
 * Checks what an animator does at the edges of its life: activation, disabling and enabling,
 * destruction, and a change of graph. Recorder behaviours log their enter, update and exit hooks
 * to a shared call list, and the tests clear that list just before the step they examine. Frames
 * are run by hand, so a hook fired by the call itself can be told from one fired by the next
 * evaluation. The keep-state setting decides whether disabling pauses the animator or leaves its
 * state and resets it.
 */
#include "animator_test_support.h"

namespace {

using namespace AnimationTest;
using Engine::Animator;
using Engine::HashName;

// Run is listed first although Idle is the default state, so the recorder of Run has index 0 and
// that of Idle index 1. No transition tests Running; with its default of true, a test can set it
// to false and see whether a reset took place.
std::string RacerGraph() {
    return R"({"parameters": [{"name": "Move", "type": "trigger"}, {"name": "Running", "type": "bool", "default": true}],
      "layers": [
        {"name": "Base", "defaultState": "Idle", "states": [
          {"name": "Run", "length": 0.5, "loop": true, "behaviours": [)" +
           RecorderOn("run") + R"(]},
          {"name": "Idle", "length": 2, "behaviours": [)" +
           RecorderOn("idle") + R"(],
           "transitions": [{"to": "Run", "conditions": [{"parameter": "Move", "mode": "If"}]}]}]},
        {"name": "Face", "states": [{"name": "Smile", "length": 3}]}]})";
}

using AnimatorLifecycle = AnimatorTest;

TEST_F(AnimatorLifecycle, StateInfoDescribesTheDefaultStatesRightAfterActivation) {
    // The node is built in two steps so that the graph is in place when CompleteBuild activates
    // it. No frame is run, which shows that state info is available before the first evaluation.
    Engine::Node* node = GetScene().CreateNodeForBuild("Racer");
    Animator* animator = node->AddComponent<Animator>(LoadGraph(RacerGraph()));
    GetScene().CompleteBuild(node);

    const auto base = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(base.fullPathHash, HashName("Base.Idle"));
    EXPECT_EQ(base.shortNameHash, HashName("Idle"));
    EXPECT_TRUE(base.IsName("Idle"));
    EXPECT_FLOAT_EQ(base.length, 2.0f);
    EXPECT_FLOAT_EQ(base.normalizedTime, 0.0f);
    EXPECT_FALSE(base.loop);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).fullPathHash, HashName("Face.Smile"));
    // Without a blend there is no next state, and the info returned for it is invalid.
    EXPECT_FALSE(animator->GetNextAnimatorStateInfo(0).IsValid());
    EXPECT_TRUE(Calls().empty()) << "entered at the first evaluation, not before";
}

TEST_F(AnimatorLifecycle, KeepingStateOnDisableResumesWhereItWas) {
    Animator* animator = MakeAnimator(RacerGraph());
    animator->SetKeepAnimatorStateOnDisable(true);
    Frame();
    animator->SetTrigger("Move");
    Frames(6);
    animator->SetBool("Running", false);
    // Kept for comparison, so the test doesn't depend on how far six frames carry the state.
    const float time = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;

    Calls().clear();
    animator->GetNode().SetActive(false);
    animator->GetNode().SetActive(true);
    EXPECT_TRUE(Calls().empty()) << "no exit, no enter";
    EXPECT_EQ(Current(*animator), "Base.Run");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, time);
    EXPECT_FALSE(animator->GetBool("Running"));
    // An update without an enter proves that Run was resumed and not started again.
    EXPECT_EQ(FrameCalls(), (CallList{"run:update"}));
}

TEST_F(AnimatorLifecycle, WithoutKeepingStateDisablingLeavesThePlayingStateAndResets) {
    Animator* animator = MakeAnimator(RacerGraph());
    Frame();
    animator->SetTrigger("Move");
    Frames(6);
    // Leaves three things for the disable to undo: a changed bool, a trigger nobody has consumed,
    // and a Play that waits for an evaluation.
    animator->SetBool("Running", false);
    animator->SetTrigger("Move");
    animator->Play("Idle");

    Calls().clear();
    animator->GetNode().SetActive(false);
    // The exit comes from the disabling itself and goes to Run, the state really playing, not to
    // Idle, which was merely requested.
    EXPECT_EQ(Calls(), (CallList{"run:exit"}));
    EXPECT_EQ(Current(*animator), "Base.Idle");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_TRUE(animator->GetBool("Running")) << "parameters back to their defaults";
    EXPECT_FALSE(animator->GetBool("Move"));

    animator->GetNode().SetActive(true);
    EXPECT_EQ(FrameCalls(), (CallList{"idle:enter"})) << "the pending Play was dropped with the rest";
}

TEST_F(AnimatorLifecycle, DestroyingAnAnimatorGivesNoHooks) {
    Animator* animator = MakeAnimator(RacerGraph());
    Frame();
    Calls().clear();
    GetScene().Destroy(&animator->GetNode());
    // The list is read after the flush, so an exit hook fired by either the request or the flush
    // would be seen.
    GetScene().FlushDestroyed();
    EXPECT_TRUE(Calls().empty()) << "behaviours of an animator going away get no exit";
}

TEST_F(AnimatorLifecycle, SetGraphLeavesTheOldStatesAndStartsTheNewGraphFromItsDefaults) {
    Animator* animator = MakeAnimator(RacerGraph());
    Frame();
    animator->SetBool("Running", false);
    // Index 1 is Idle's recorder. The same graph text is loaded again below, so the id is what
    // tells a new behaviour from the old one.
    const uint64_t oldIdle = animator->GetBehaviours<Recorder>()[1]->Id();

    Calls().clear();
    animator->SetGraph(LoadGraph(RacerGraph()));
    // The old state is left during SetGraph, while the new default state waits for the next frame
    // to be entered.
    EXPECT_EQ(Calls(), (CallList{"idle:exit"}));
    EXPECT_TRUE(animator->GetBool("Running"));
    EXPECT_NE(animator->GetBehaviours<Recorder>()[1]->Id(), oldIdle) << "new behaviours for the new graph";
    EXPECT_EQ(animator->GetBehaviours<Recorder>()[1]->label, "idle");
    EXPECT_EQ(FrameCalls(), (CallList{"idle:enter"}));

    // A null graph is allowed and leaves the animator empty: no layers, no behaviours, and a frame
    // that calls no hooks.
    animator->SetGraph(nullptr);
    EXPECT_EQ(animator->LayerCount(), 0);
    EXPECT_EQ(animator->BehaviourCount(), 0u);
    EXPECT_TRUE(FrameCalls().empty());
}

} // namespace
