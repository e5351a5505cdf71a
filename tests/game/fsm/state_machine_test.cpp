/*
 * Tests the state machine component on a small graph of three states, each carrying a behaviour
 * that counts physics steps. Requests go in through SetTrigger or Reset, the animator takes them
 * during a frame, and the tests then compare the animator's state with the machine's current
 * behaviour. Most checks depend on the order within a frame: the physics step comes first and the
 * animator moves afterwards. The last test needs no graph and checks how a state passes a contact
 * along its handler lists.
 */
#include "engine/animation/animator.h"
#include "engine/animation/animator_behaviour_registry.h"
#include "engine/animation/animator_graph_loader.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/node.h"
#include "game/fsm/a_collision_handler.h"
#include "game/fsm/a_trigger_handler.h"
#include "game/fsm/state_machine.h"
#include "game/fsm/state_machine_hash.h"
#include "game/fsm/state_machine_state.h"

#include "test_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Internal::FSM::Scripts::ACollisionHandler;
using Internal::FSM::Scripts::ATriggerHandler;
using Internal::FSM::Scripts::StateMachine;
using Internal::FSM::Scripts::StateMachineHash;
using Internal::FSM::Scripts::StateMachineState;

// Counts the physics steps forwarded to it.
struct CountingState : StateMachineState {
    // Counts since the state was created; entering or leaving the state does not reset it.
    int fixedTicks = 0;
    void FixedTick() override { ++fixedTicks; }
};

// Idle takes Go to Chop and Jump to Raft; Chop knows only Back. Every state carries a CountingState.
constexpr const char* kGraph = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Jump", "type": "trigger"},
                 {"name": "Back", "type": "trigger"}, {"name": "Reset", "type": "trigger"},
                 {"name": "Speed", "type": "float", "default": 1}],
  "layers": [{"name": "Base", "states": [
    {"name": "Idle", "loop": true, "behaviours": [{"type": "CountingState"}], "transitions": [
      {"to": "Chop", "conditions": [{"parameter": "Go", "mode": "If"}]},
      {"to": "Raft", "conditions": [{"parameter": "Jump", "mode": "If"}]}]},
    {"name": "Chop", "loop": true, "behaviours": [{"type": "CountingState"}], "transitions": [
      {"to": "Idle", "conditions": [{"parameter": "Back", "mode": "If"}], "duration": 0.1, "fixedDuration": true}]},
    {"name": "Raft", "loop": true, "behaviours": [{"type": "CountingState"}]}]}]})";

class StateMachineTest : public TestSupport::SceneTest {
protected:
    StateMachineTest() {
        // Must come before Parse, because the graph names its behaviour by this string and the
        // loader looks it up in the registry.
        behaviours.Register<CountingState>("CountingState");
        auto graph = Engine::AnimatorGraphLoader(behaviours).Parse(kGraph, "graphs/test_logic.json");
        EXPECT_TRUE(graph) << graph.error;
        Engine::Node* node = GetScene().CreateNode("Racer");
        animator = node->AddComponent<Engine::Animator>(graph.graph);
        machine = node->AddComponent<StateMachine>();
        // No frame has run when the constructor ends, so each test starts before the animator has
        // entered Idle.
        machine->Initialize();
    }

    // The behaviour placed on a state, by graph order (Idle, Chop, Raft).
    CountingState* StateAt(size_t index) const {
        // Gives null if the behaviour at that index is of another type.
        return dynamic_cast<CountingState*>(animator->Behaviour(index));
    }
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    // Kept as a member because the Load test parses a second graph with the same registry.
    Engine::AnimatorBehaviourRegistry behaviours;
    // The animator and the machine belong to their node; these are plain pointers for the tests to
    // use.
    Engine::Animator* animator;
    StateMachine* machine;
};

TEST_F(StateMachineTest, InitializeHandsEveryStateItsMachineAndKeepsTheGraphThroughDeactivation) {
    ASSERT_EQ(animator->BehaviourCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(StateAt(i)->GetStateMachine(), machine);
    }
    EXPECT_TRUE(animator->KeepAnimatorStateOnDisable());

    // Raft has no transitions, so once there the racer can be back in Idle only if the graph was
    // restarted.
    machine->SetTrigger(StateMachineHash::Jump, true);
    Frames(2);
    ASSERT_TRUE(In("Raft"));
    machine->GetNode().SetActive(false);
    Frames(2);
    machine->GetNode().SetActive(true);
    Frames(2);
    EXPECT_TRUE(In("Raft")) << "a hidden racer resumes where it was";
}

TEST_F(StateMachineTest, TheNewestTriggerWinsAndAnUntakenOneNeverFiresLater) {
    Frame();
    machine->SetTrigger(StateMachineHash::Jump, true);
    // Setting Go clears the pending Jump. Idle has a transition for either trigger, so without the
    // clearing both would be open and the later request might lose.
    machine->SetTrigger(Engine::HashName("Go"), true);
    EXPECT_FALSE(animator->GetBool(StateMachineHash::Jump)) << "cleared by the second request";
    EXPECT_TRUE(animator->GetBool(Engine::HashName("Go")));
    Frames(2);
    EXPECT_TRUE(In("Chop"));

    // Chop has no way out on Jump: it waits there until the next request clears it.
    machine->SetTrigger(StateMachineHash::Jump, true);
    Frames(3);
    EXPECT_TRUE(In("Chop"));
    EXPECT_TRUE(animator->GetBool(StateMachineHash::Jump));
    machine->SetTrigger(Engine::HashName("Back"), true);
    // Long enough for the 0.1 s blend to finish and for Idle to run some frames in which a
    // leftover Jump would have been taken.
    Frames(20);
    EXPECT_TRUE(In("Idle")) << "the stale Jump must not carry the racer on to Raft";
    EXPECT_FALSE(animator->GetBool(StateMachineHash::Jump));
}

// Reset differs from SetTrigger in that it leaves earlier requests alone. No frame runs here, so
// nothing has consumed either trigger when they are checked.
TEST_F(StateMachineTest, ResetLeavesOtherTriggersPending) {
    machine->SetTrigger(StateMachineHash::Jump, true);
    machine->Reset();
    EXPECT_TRUE(animator->GetBool(StateMachineHash::Jump));
    EXPECT_TRUE(animator->GetBool(StateMachineHash::Reset));
}

TEST_F(StateMachineTest, PhysicsStepsReachOnlyTheCurrentStateAndNothingBeforeTheFirstState) {
    // Until the animator enters its default state there is no current behaviour, and the name is
    // empty instead of an error.
    EXPECT_EQ(machine->CurrentState(), nullptr);
    EXPECT_EQ(machine->StateName(), "");
    // In the first frame the physics step comes before the animator enters its default state.
    Frame();
    EXPECT_EQ(StateAt(0)->fixedTicks, 0);
    EXPECT_EQ(machine->CurrentState(), StateAt(0));
    EXPECT_EQ(machine->StateName(), "CountingState");
    Frames(3);
    // Four frames have run but only three steps are counted, since the first found no current
    // state.
    EXPECT_EQ(StateAt(0)->fixedTicks, 3);

    machine->SetTrigger(Engine::HashName("Go"), true);
    // The first frame's step still goes to Idle, making 4, and then the animator moves to Chop.
    // The second frame's step goes to Chop, making 1.
    Frames(2);
    EXPECT_EQ(machine->CurrentState(), StateAt(1));
    EXPECT_EQ(StateAt(0)->fixedTicks, 4) << "the step before the animator took the trigger";
    EXPECT_EQ(StateAt(1)->fixedTicks, 1);
    EXPECT_EQ(StateAt(2)->fixedTicks, 0);
}

TEST_F(StateMachineTest, DuringABlendTheCurrentStateIsAlreadyTheDestinationAndStaysAfterTheExit) {
    machine->SetTrigger(Engine::HashName("Go"), true);
    Frames(2);
    machine->SetTrigger(Engine::HashName("Back"), true);
    // One frame starts the blend without finishing it, so the transition can be observed half way.
    Frame();
    ASSERT_TRUE(animator->IsInTransition(0)) << "Chop blends back to Idle over 0.1 s";
    EXPECT_EQ(machine->CurrentState(), StateAt(0));
    Frames(10);
    EXPECT_FALSE(animator->IsInTransition(0));
    // Leaving Chop ends after Idle was entered, and that late exit must not clear the newer
    // current state.
    EXPECT_EQ(machine->CurrentState(), StateAt(0));
}

TEST_F(StateMachineTest, LoadSwapsTheGraphAndInitialisesItsStates) {
    // The same text parsed again gives a separate graph object, so comparing the graph pointers
    // below proves the swap although the states look alike.
    auto other = Engine::AnimatorGraphLoader(behaviours).Parse(kGraph, "graphs/other_logic.json");
    ASSERT_TRUE(other);
    Engine::AnimatorGraphAsset asset(other.graph);
    machine->Load(&asset);
    ASSERT_EQ(animator->Graph(), other.graph);
    ASSERT_EQ(animator->BehaviourCount(), 3u);
    // The test does not call Initialize again, so Load itself must have handed the new states
    // their machine.
    EXPECT_EQ(StateAt(0)->GetStateMachine(), machine);
    Frame();
    EXPECT_EQ(machine->CurrentState(), StateAt(0));
}

// Answers with a fixed verdict and counts how often it was asked.
struct CountingTriggerHandler : ATriggerHandler {
    // True means handled, which ends the walk through the list.
    bool verdict = false;
    int enters = 0;
    int exits = 0;
    bool EnterHandler(Engine::Collider&) override {
        ++enters;
        return verdict;
    }
    bool ExitHandler(Engine::Collider&) override {
        ++exits;
        return verdict;
    }
};

// Counts enters alone, as the test sends collisions only through CollisionEnterHandler.
struct CountingCollisionHandler : ACollisionHandler {
    bool verdict = false;
    int enters = 0;
    bool EnterHandler(const Engine::Collision&) override {
        ++enters;
        return verdict;
    }
};

// A list is asked from the front until a handler returns true. Verdicts false, true, false give
// asks 1, 1, 0: the second one handles the contact and the third is never reached.
TEST_F(StateMachineTest, HandlerListsStopAtTheFirstHandledContact) {
    struct Case {
        const char* name;
        std::vector<bool> verdicts;
        // One number per handler, in list order, and the same for trigger enter, trigger exit and
        // collision.
        std::vector<int> expectedAsks;
    };
    const Case cases[] = {
        {"second handles", {false, true, false}, {1, 1, 0}},
        {"none handles", {false, false, false}, {1, 1, 1}},
        {"first handles", {true, true}, {1, 0}},
        {"empty list", {}, {}},
    };
    Engine::Collider* collider = GetScene().CreateNode("Tree")->AddComponent<Engine::BoxCollider>();
    const Engine::Collision collision;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, without a machine or an animator: the handler lists work on a
        // bare state.
        StateMachineState state;
        std::vector<CountingTriggerHandler*> triggers;
        std::vector<CountingCollisionHandler*> collisions;
        for (bool verdict : c.verdicts) {
            auto trigger = std::make_unique<CountingTriggerHandler>();
            trigger->verdict = verdict;
            // The raw pointer is taken before ownership moves into the state, so the counters can
            // be read later. It stays valid until the state is destroyed at the end of this case.
            triggers.push_back(trigger.get());
            state.TriggerHandlers.push_back(std::move(trigger));
            auto solid = std::make_unique<CountingCollisionHandler>();
            solid->verdict = verdict;
            collisions.push_back(solid.get());
            state.CollisionHandlers.push_back(std::move(solid));
        }
        // Each kind of contact is sent once, so a handler is asked once or not at all. The exit
        // walk starts again at the first handler, whatever the enter walk did.
        state.TriggerEnterHandler(*collider);
        state.TriggerExitHandler(*collider);
        state.CollisionEnterHandler(collision);
        for (size_t i = 0; i < c.expectedAsks.size(); ++i) {
            EXPECT_EQ(triggers[i]->enters, c.expectedAsks[i]) << "trigger enter, handler " << i;
            EXPECT_EQ(triggers[i]->exits, c.expectedAsks[i]) << "trigger exit, handler " << i;
            EXPECT_EQ(collisions[i]->enters, c.expectedAsks[i]) << "collision, handler " << i;
        }
    }
}

} // namespace
