/*
 * Runs animators a frame at a time and compares the exact sequence of behaviour hooks, recorded in
 * one shared call list, with the expected one. The first tests drive a two-layer graph through
 * triggers: entry, instant change, blend and self-transition. Later ones use behaviours that
 * replace the graph or deactivate the node from inside their own enter hook, or that hold an
 * outside listener and must let it go. Extra behaviour types have to be registered before a graph
 * that names them is parsed.
 */
#include "animator_test_support.h"

#include <functional>

namespace {

using namespace AnimationTest;
using Engine::HashName;

// Idle leaves instantly to Run, or over 0.1 s to Walk, which has two recorders so that the order
// within a state shows. Two any-state transitions lead to Idle, and only Again may do so while
// Idle is already playing. Upper has no transitions, so its calls show that changes in Base leave
// it undisturbed.
std::string HooksGraph() {
    return R"({
  "parameters": [{"name": "Instant", "type": "trigger"}, {"name": "Blend", "type": "trigger"},
                 {"name": "Again", "type": "trigger"}, {"name": "Back", "type": "trigger"}],
  "layers": [
    {"name": "Base", "states": [
      {"name": "Idle", "behaviours": [)" +
           RecorderOn("idle") + R"(],
       "transitions": [{"to": "Run", "conditions": [{"parameter": "Instant", "mode": "If"}]},
                       {"to": "Walk", "conditions": [{"parameter": "Blend", "mode": "If"}], "duration": 0.1}]},
      {"name": "Run", "behaviours": [)" +
           RecorderOn("run") + R"(]},
      {"name": "Walk", "behaviours": [)" +
           RecorderOn("walk") + "," + RecorderOn("walk2") + R"(]}
     ],
     "anyStateTransitions": [
       {"to": "Idle", "conditions": [{"parameter": "Again", "mode": "If"}], "canTransitionToSelf": true},
       {"to": "Idle", "conditions": [{"parameter": "Back", "mode": "If"}]}
     ]},
    {"name": "Upper", "states": [{"name": "Wave", "behaviours": [)" +
           RecorderOn("wave") + R"(]}]}
  ]
})";
}

using BehaviourHooks = AnimatorTest;

TEST_F(BehaviourHooks, FirstEvaluationEntersEachLayersDefaultStateWhichThenGetsUpdates) {
    Engine::Animator* animator = MakeAnimator(HooksGraph());
    EXPECT_TRUE(Calls().empty()) << "nothing runs before the first evaluation";
    EXPECT_EQ(FrameCalls(), (CallList{"idle:enter", "wave:enter"}));
    EXPECT_EQ(FrameCalls(), (CallList{"idle:update", "wave:update"}));

    auto* wave = animator->GetBehaviours<Recorder>().back();
    EXPECT_EQ(wave->lastLayer, 1);
    EXPECT_EQ(wave->lastInfo.fullPathHash, HashName("Upper.Wave"));
    // Two frames of 0.02 s on a state of default length: the entering frame also advances the
    // time, though it brings no update call.
    EXPECT_FLOAT_EQ(wave->lastInfo.normalizedTime, 0.04f);
}

TEST_F(BehaviourHooks, AnInstantTransitionGivesEnterThenExitInOneEvaluation) {
    Engine::Animator* animator = MakeAnimator(HooksGraph());
    Frame();
    animator->SetTrigger("Instant");
    // Enter comes before exit, and neither of the two states gets an update in the frame of the
    // change.
    EXPECT_EQ(FrameCalls(), (CallList{"run:enter", "idle:exit", "wave:update"}));
    EXPECT_EQ(FrameCalls(), (CallList{"run:update", "wave:update"}));
}

TEST_F(BehaviourHooks, ABlendEntersAtItsStartUpdatesBothStatesAndExitsTheOldOneAtItsEnd) {
    Engine::Animator* animator = MakeAnimator(HooksGraph());
    // The layer is given no weight, yet its state still gets an update in every frame below.
    animator->SetLayerWeight(1, 0.0f);
    Frame();
    animator->SetTrigger("Blend");

    // The frame that takes the trigger only starts the blend: the old state is still updated,
    // while the new one is entered without an update.
    EXPECT_EQ(FrameCalls(), (CallList{"walk:enter", "walk2:enter", "idle:update", "wave:update"}));
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(Current(*animator), "Base.Idle");
    EXPECT_EQ(Next(*animator), "Base.Walk");
    EXPECT_FALSE(animator->IsInTransition(1));

    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(FrameCalls(), (CallList{"idle:update", "walk:update", "walk2:update", "wave:update"}))
            << "blend frame " << frame;
    }
    // Four frames after the start are 0.08 s of 0.1 s. The fifth completes the blend, which is
    // when the old state exits.
    EXPECT_NEAR(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).duration, 0.1f);

    EXPECT_EQ(FrameCalls(), (CallList{"idle:exit", "walk:update", "walk2:update", "wave:update"}));
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Current(*animator), "Base.Walk");
    EXPECT_EQ(Next(*animator), "");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f)
        << "the entered state played through the blend";
}

TEST_F(BehaviourHooks, AnySelfTransitionRestartsTheStateOnlyWhenAllowed) {
    Engine::Animator* animator = MakeAnimator(HooksGraph());
    Frames(5);
    animator->SetTrigger("Back");
    EXPECT_EQ(FrameCalls(), (CallList{"idle:update", "wave:update"})) << "Back may not restart Idle";
    // The transition was refused, so its trigger was not used up and stays set until it is reset
    // by hand.
    EXPECT_TRUE(animator->GetBool("Back"));
    animator->ResetTrigger("Back");

    animator->SetTrigger("Again");
    // This is the reverse of the order between two different states, where the new one enters
    // before the old one exits.
    EXPECT_EQ(FrameCalls(), (CallList{"idle:exit", "idle:enter", "wave:update"}))
        << "the same behaviours leave and enter again, in that order";
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FALSE(animator->GetBool("Again"));
}

TEST_F(BehaviourHooks, EachAnimatorMakesItsOwnBehavioursInGraphOrderWithTheirFields) {
    Engine::Animator* first = MakeAnimator(HooksGraph(), "First");
    Engine::Animator* second = MakeAnimator(HooksGraph(), "Second");
    const auto mine = first->GetBehaviours<Recorder>();
    const auto theirs = second->GetBehaviours<Recorder>();
    ASSERT_EQ(mine.size(), 5u);
    ASSERT_EQ(theirs.size(), 5u);
    std::vector<std::string> labels;
    for (size_t i = 0; i < mine.size(); ++i) {
        labels.push_back(mine[i]->label);
        EXPECT_NE(mine[i], theirs[i]);
        EXPECT_EQ(mine[i]->Name(), "Recorder");
    }
    EXPECT_EQ(labels, (CallList{"idle", "run", "walk", "walk2", "wave"}));
    EXPECT_EQ(first->GetBehaviour<Plain>(), nullptr);

    Frame();
    EXPECT_EQ(Calls(), (CallList{"idle:enter", "wave:enter", "idle:enter", "wave:enter"}));
}

// Behaviours that pull the ground from under the evaluation running their hook.
std::shared_ptr<const Engine::AnimatorGraph> g_replacement;

// Needs g_replacement to be set before its state is entered. The graph comes from a global because
// the registry creates the behaviour from its type name alone.
struct GraphSwapper : Engine::StateMachineBehaviour {
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) override {
        animator.SetGraph(g_replacement);
    }
    void OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) override {
        Calls().push_back("swapper:exit");
    }
};

struct NodeHider : Engine::StateMachineBehaviour {
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) override {
        animator.GetNode().SetActive(false);
    }
};

TEST_F(BehaviourHooks, AHookThatReplacesTheGraphEndsTheEvaluationAndLeavesNoHalfEnteredState) {
    Registry().Register<GraphSwapper>("GraphSwapper");
    g_replacement = LoadGraph(R"({"layers": [{"name": "Other", "states": [{"name": "B", "behaviours": [)" +
                              RecorderOn("b") + "]}]}]}");
    // The swapper stands first, ahead of a recorder and a second layer, so an evaluation that
    // carried on would show up as start:enter or top:enter.
    Engine::Animator* animator = MakeAnimator(
        R"({"layers": [{"name": "Base", "states": [{"name": "Start", "behaviours": [{"type": "GraphSwapper"}, )" +
        RecorderOn("start") + "]}]}, {\"name\": \"Top\", \"states\": [{\"name\": \"T\", \"behaviours\": [" +
        RecorderOn("top") + "]}]}]}");

    EXPECT_EQ(FrameCalls(), (CallList{"swapper:exit"}))
        << "the swapper leaves; the recorder after it and the second layer were never entered";
    EXPECT_EQ(animator->Graph(), g_replacement);
    // The new graph's default state is already reported as current, although its enter hook runs
    // only in the next frame.
    EXPECT_EQ(Current(*animator), "Other.B");
    EXPECT_EQ(FrameCalls(), (CallList{"b:enter"}));
    // Drops the global's share of the graph, which would otherwise live on after this test.
    g_replacement.reset();
}

TEST_F(BehaviourHooks, AHookThatDeactivatesTheNodeResetsTheAnimatorOnTheSpot) {
    Registry().Register<NodeHider>("NodeHider");
    // Recorders stand on both sides of the hider: the one before it has been entered and so must
    // exit, while the one after it is never entered and must stay silent.
    Engine::Animator* animator = MakeAnimator(
        R"({"layers": [{"name": "Base", "states": [{"name": "Hide", "length": 2, "behaviours": [)" +
        RecorderOn("hide") + R"(, {"type": "NodeHider"}, )" + RecorderOn("after") + "]}]}]}");
    EXPECT_EQ(FrameCalls(), (CallList{"hide:enter", "hide:exit"}));
    EXPECT_FALSE(animator->GetNode().ActiveSelf());
    EXPECT_EQ(Current(*animator), "Base.Hide");
    // A completed first frame would give 0.02 s / 2 s = 0.01 here, so 0 shows that the reset was
    // not overwritten by the rest of the evaluation.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_TRUE(FrameCalls(3).empty()) << "an inactive animator is not evaluated";
}

} // namespace

namespace {

Engine::Event<>& Whistle() {
    static Engine::Event<> whistle;
    return whistle;
}

// Listens while its state plays, as a movement state listens to touch input, and lets go on the
// animator-wide hooks.
struct Listening : Engine::StateMachineBehaviour {
    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) override {
        // The callback is empty because only the presence of a listener is checked. The
        // behaviour's address is the key for Remove; left behind, it would point at a dead object
        // once the behaviour is destroyed.
        Whistle().Add(this, [] {});
    }
    void OnAnimatorDisable(Engine::Animator&) override {
        Calls().push_back("disable");
        Whistle().Remove(this);
    }
    void OnBehaviourDestroy(Engine::Animator&) override {
        Calls().push_back("destroy");
        // When the node is destroyed, the disable hook has already removed the listener, so this
        // second Remove finds nothing under the key.
        Whistle().Remove(this);
    }
};

TEST_F(BehaviourHooks, BehavioursHearTheirAnimatorDisabledOrDestroyedAndTheirGraphReplaced) {
    Registry().Register<Listening>("Listening");
    const std::string graph = R"({"layers": [{"name": "Base", "states": [{"name": "Run", "behaviours": [
        {"type": "Listening"}]}]}]})";
    // Replacing the graph gives only "destroy", since the animator itself stays enabled.
    // Destroying the node gives both, with "disable" first.
    const struct {
        const char* what;
        std::function<void(Engine::Animator&)> act;
        CallList calls;
    } cases[] = {
        {"node deactivated", [](Engine::Animator& a) { a.GetNode().SetActive(false); }, {"disable"}},
        {"animator disabled, state kept",
         [](Engine::Animator& a) {
             a.SetKeepAnimatorStateOnDisable(true);
             a.SetEnabled(false);
         },
         {"disable"}},
        {"graph replaced",
         [](Engine::Animator& a) {
             a.SetGraph(LoadGraph(R"({"layers": [{"name": "L", "states": [{"name": "S"}]}]})"));
         },
         {"destroy"}},
        {"node destroyed",
         [this](Engine::Animator& a) {
             GetScene().Destroy(&a.GetNode());
             // Carries out the pending destruction at once, so the hooks have run before the calls
             // are compared.
             GetScene().FlushDestroyed();
         },
         {"disable", "destroy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Animator* animator = MakeAnimator(graph);
        // Animators of earlier cases are still in the scene, but inactive, disabled or on a graph
        // without Listening, so this frame adds exactly one listener.
        Frame();
        ASSERT_EQ(Whistle().ListenerCount(), 1u);
        Calls().clear();
        c.act(*animator);
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_FALSE(Whistle().HasListeners());
        // Keeps a listener left over by a failed case from spoiling the count in the next one.
        Whistle().Clear();
    }
}

} // namespace
