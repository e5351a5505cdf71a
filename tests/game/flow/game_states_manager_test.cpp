/*
 * Pins down how GameStatesManager registers the states on its own node and moves between them on a
 * stack. Recording states write their calls to one shared list, and the tests compare that list,
 * the logged messages and the stack. The order of use is Initialize to register the states, then a
 * first frame that pushes Menu, then push, switch and pop requests. A transition calls Exit on the
 * old top, then Enter on the new state, and changes the stack only after both, so both calls still
 * see the old top.
 */
#include "flow_test_states.h"
#include "log_capture.h"
#include "test_scene.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using FlowTest::g_calls;
using FlowTest::RecordingState;
using States::AState;
using States::GameStatesManager;
using States::State;
using Strings = std::vector<std::string>;

class StateStack : public TestSupport::SceneTest {
protected:
    StateStack() {
        // The list is a global that outlives a single test, so entries left by the previous one
        // must go first.
        g_calls.clear();
        node = GetScene().CreateNode("Flow");
        manager = node->AddComponent<GameStatesManager>();
    }

    RecordingState* AddState(State name, std::string label) {
        return node->AddComponent<RecordingState>(name, std::move(label));
    }
    // Menu and Game registered; nothing on the stack yet.
    void RegisterMenuAndGame() {
        menu = AddState(State::Menu, "menu");
        game = AddState(State::Game, "game");
        manager->Initialize();
        // Drops the entries made by registration, so tests see only the calls of their own
        // transitions.
        g_calls.clear();
    }
    Strings StackLabels() const {
        Strings labels;
        AState* top = manager->TopState();
        // An empty stack gives the label "-", so top and count can be compared together even when
        // there is no state.
        labels.push_back(RecordingState::LabelOf(top));
        labels.push_back(std::to_string(manager->StackCount()));
        return labels;
    }

    Engine::Node* node;
    GameStatesManager* manager;
    RecordingState* menu = nullptr;
    RecordingState* game = nullptr;
};

TEST_F(StateStack, RegistersOwnNodeStatesInComponentOrderInitializingEachBeforeReadingItsName) {
    RecordingState* first = AddState(State::Game, "game");
    RecordingState* second = AddState(State::Menu, "menu");
    // Name reads are recorded here to show that Initialize runs on a state before its name is
    // asked for; a state may therefore settle its name in Initialize.
    first->recordNameReads = second->recordNameReads = true;
    Engine::Node* child = GetScene().CreateNode("Child", node);
    child->AddComponent<RecordingState>(State::Complete, "child");

    manager->Initialize();

    EXPECT_EQ(g_calls, (Strings{"game:initialize", "game:name", "menu:initialize", "menu:name"}))
        << "registration enters no state and skips components of child nodes";
    EXPECT_EQ(manager->FindState(State::Game), first);
    EXPECT_EQ(manager->FindState(State::Menu), second);
    EXPECT_EQ(manager->FindState(State::Complete), nullptr);
    EXPECT_EQ(first->Manager(), manager);
    EXPECT_EQ(GameStatesManager::Instance(), manager);
    EXPECT_EQ(manager->StackCount(), 0u);
}

TEST_F(StateStack, DuplicateNameIsLoggedAndSkippedAndLaterStatesStillRegister) {
    RecordingState* firstMenu = AddState(State::Menu, "menu");
    AddState(State::Menu, "menu2");
    RecordingState* gameState = AddState(State::Game, "game");
    TestSupport::LogCapture log;

    manager->Initialize();

    EXPECT_EQ(log.Errors(),
              (Strings{"Two game states on 'Flow' are named Menu; the later one is not registered"}));
    EXPECT_EQ(manager->FindState(State::Menu), firstMenu);
    EXPECT_EQ(manager->FindState(State::Game), gameState);
}

TEST_F(StateStack, StateThatOverridesInitializeWithoutTheBaseCallStillKnowsItsManager) {
    struct Forgetful : AState {
        void Enter(AState*) override {}
        void Exit(AState*) override {}
        State Name() const override { return State::Menu; }
        // Leaves out AState::Initialize on purpose: the link from state to manager must not depend
        // on an override calling the base.
        void Initialize(GameStatesManager&) override {}
    };
    auto* state = node->AddComponent<Forgetful>();
    manager->Initialize();
    EXPECT_EQ(state->Manager(), manager);
}

TEST_F(StateStack, SecondInitializeWarnsAndRegistersNothingTwice) {
    RegisterMenuAndGame();
    TestSupport::LogCapture log;
    manager->Initialize();
    // The list was cleared after the first registration, so an empty list means no state was
    // initialized again.
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(manager->FindState(State::Menu), menu);
}

TEST_F(StateStack, StartPushesMenuEnteringItFromNoneWithoutAnyExit) {
    RegisterMenuAndGame();
    Frame();
    // The first "-" is the missing previous state, the second the still empty stack: Menu is put
    // on the stack only after its Enter returns.
    EXPECT_EQ(g_calls, (Strings{"menu:enter:-@-"}));
    EXPECT_EQ(StackLabels(), (Strings{"menu", "1"}));
}

TEST_F(StateStack, StartWithoutRegistrationOnlyLogsAndTicksDoNothing) {
    menu = AddState(State::Menu, "menu");
    TestSupport::LogCapture log;
    Frames(3);
    // One error over three frames: the push of Menu is tried once at start and is not repeated by
    // later ticks.
    EXPECT_EQ(log.Errors(), (Strings{"Can't find the state named Menu"}));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(menu->ticks + menu->fixedTicks + menu->lateTicks, 0);
    EXPECT_EQ(manager->TopState(), nullptr);
}

TEST_F(StateStack, TickCallsOnAnEmptyStackAreSkipped) {
    RegisterMenuAndGame();
    // No frame has run yet, so Menu has not been pushed and these direct calls meet an empty
    // stack.
    manager->OnUpdate();
    manager->OnFixedUpdate();
    manager->OnLateUpdate();
    EXPECT_EQ(menu->ticks + menu->fixedTicks + menu->lateTicks, 0);
    EXPECT_EQ(game->ticks + game->fixedTicks + game->lateTicks, 0);
}

TEST_F(StateStack, OnlyTheTopStateIsTickedOncePerFramePhysicsStepAndAfterUpdate) {
    RegisterMenuAndGame();
    Frame(); // start: Menu
    manager->PushState(State::Game);
    // Menu was already ticked in the start frame, so its counters go back to zero to show that
    // nothing reaches it once Game is on top.
    menu->ticks = menu->fixedTicks = menu->lateTicks = 0;

    Frames(3, 0.04f); // two physics steps of 0.02 s per frame
    EXPECT_EQ(game->ticks, 3);
    EXPECT_EQ(game->fixedTicks, 6);
    EXPECT_EQ(game->lateTicks, 3);
    EXPECT_EQ(menu->ticks + menu->fixedTicks + menu->lateTicks, 0);
}

// One transition from a prepared stack: the Enter/Exit calls it makes (with TopState() during each), the
// error it logs, and the stack after it.
enum class Op { Push, Switch, Pop };
// Apply ignores the state for Pop, so {Op::Pop} can leave it at its default.
struct Step {
    Op op;
    State state = State::Menu;
};
struct TransitionCase {
    const char* name;
    std::vector<Step> setup;
    Step step;
    Strings calls;
    Strings errors;
    Strings stack; // top label, count
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TransitionCase. Without it a failure would print the raw bytes of the case instead of its name.
void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << c.name;
}

void Apply(GameStatesManager& manager, const Step& step) {
    switch (step.op) {
    case Op::Push:
        manager.PushState(step.state);
        break;
    case Op::Switch:
        manager.SwitchState(step.state);
        break;
    case Op::Pop:
        manager.PopState();
        break;
    }
}

class Transitions : public StateStack, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(Transitions, CallExitThenEnterAndChangeTheStackAfterBoth) {
    const TransitionCase& c = GetParam();
    // No frame runs in this test, so the automatic push of Menu never happens and the setup steps
    // build the stack from empty. Adding a Frame() would put an extra Menu under the expected
    // stacks.
    RegisterMenuAndGame();
    for (const Step& step : c.setup) {
        Apply(*manager, step);
    }
    // Calls made by the setup are dropped and the log is captured only from here, so the
    // expectations cover the one step under test.
    g_calls.clear();
    TestSupport::LogCapture log;

    Apply(*manager, c.step);

    EXPECT_EQ(g_calls, c.calls);
    EXPECT_EQ(log.Errors(), c.errors);
    EXPECT_EQ(StackLabels(), c.stack);
}

const Step PushMenu{Op::Push, State::Menu};
const Step PushGame{Op::Push, State::Game};

// A row gives the name, setup, step, calls, errors and final stack. In PushOverAState both calls
// end in "@menu", since Game joins the stack only after Exit and Enter, and the count then goes
// from 1 to 2. In PopReentersTheStateBelow menu is entered while game is still on top, and the
// count drops from 2 to 1. Rows that expect an error expect no calls: a refused request is turned
// down before Exit, so the active state never notices it. Switching to the active state is not
// refused; it exits and enters again.
INSTANTIATE_TEST_SUITE_P(
    StateStack, Transitions,
    ::testing::Values(
        TransitionCase{"PushOntoEmpty", {}, PushMenu, {"menu:enter:-@-"}, {}, {"menu", "1"}},
        TransitionCase{"PushOverAState",
                       {PushMenu},
                       PushGame,
                       {"menu:exit:game@menu", "game:enter:menu@menu"},
                       {},
                       {"game", "2"}},
        TransitionCase{"SwitchReplacesTop",
                       {PushMenu},
                       {Op::Switch, State::Game},
                       {"menu:exit:game@menu", "game:enter:menu@menu"},
                       {},
                       {"game", "1"}},
        TransitionCase{"SwitchToTheActiveState",
                       {PushMenu},
                       {Op::Switch, State::Menu},
                       {"menu:exit:menu@menu", "menu:enter:menu@menu"},
                       {},
                       {"menu", "1"}},
        TransitionCase{"SwitchReplacesOnlyTheTop",
                       {PushMenu, PushGame},
                       {Op::Switch, State::Menu},
                       {"game:exit:menu@game", "menu:enter:game@game"},
                       {},
                       {"menu", "2"}},
        TransitionCase{"SwitchOnEmptyEntersFromNone",
                       {},
                       {Op::Switch, State::Game},
                       {"game:enter:-@-"},
                       {},
                       {"game", "1"}},
        TransitionCase{"PopReentersTheStateBelow",
                       {PushMenu, PushGame},
                       {Op::Pop},
                       {"game:exit:menu@game", "menu:enter:game@game"},
                       {},
                       {"menu", "1"}},
        TransitionCase{"PopOneState",
                       {PushMenu},
                       {Op::Pop},
                       {},
                       {"Can't pop states, only one in stack."},
                       {"menu", "1"}},
        TransitionCase{"PopEmpty", {}, {Op::Pop}, {}, {"Can't pop states, only one in stack."}, {"-", "0"}},
        TransitionCase{"SwitchToUnregistered",
                       {PushMenu},
                       {Op::Switch, State::Complete},
                       {},
                       {"Can't find the state named Complete"},
                       {"menu", "1"}},
        TransitionCase{"PushUnregistered",
                       {PushMenu},
                       {Op::Push, State::MenuToGameTransition},
                       {},
                       {"Can't find the state named MenuToGameTransition"},
                       {"menu", "1"}},
        TransitionCase{"SwitchToAValueOutsideTheEnum",
                       {PushMenu},
                       {Op::Switch, static_cast<State>(42)},
                       {},
                       {"Can't find the state named 42"},
                       {"menu", "1"}}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) { return std::string(info.param.name); });

TEST_F(StateStack, FailedSwitchLeavesTheActiveStateRunningAndTicked) {
    RegisterMenuAndGame();
    Frame();
    TestSupport::LogCapture log;
    manager->SwitchState(State::ShowWinner);
    Frames(2);
    EXPECT_EQ(log.Errors(), (Strings{"Can't find the state named ShowWinner"}));
    EXPECT_EQ(manager->TopState(), menu);
    // One tick in the start frame and two after the failed switch.
    EXPECT_EQ(menu->ticks, 3);
}

TEST_F(StateStack, GameTransitionsSwitchToTheirStates) {
    struct Case {
        void (GameStatesManager::*transition)();
        State expected;
    };
    const std::vector<std::pair<State, const char*>> all = {{State::Menu, "menu"},
                                                            {State::Game, "game"},
                                                            {State::GameOver, "gameover"},
                                                            {State::CompleteStep, "step"},
                                                            {State::Complete, "complete"},
                                                            {State::ShowWinner, "winner"},
                                                            {State::MenuToGameTransition, "transition"}};
    for (const auto& [name, label] : all) {
        AddState(name, label);
    }
    manager->Initialize();
    // Pushes Menu, so the transitions below replace an existing top and the count stays at 1
    // throughout.
    Frame();
    // The order matters little to the manager, but ToMenu comes last so that it starts from
    // another state and has a visible effect. CompleteStep is registered, though no transition
    // listed here leads to it.
    const Case cases[] = {{&GameStatesManager::StartTransitionToGame, State::MenuToGameTransition},
                          {&GameStatesManager::StartGame, State::Game},
                          {&GameStatesManager::ShowWinnerState, State::ShowWinner},
                          {&GameStatesManager::Win, State::Complete},
                          {&GameStatesManager::Lose, State::GameOver},
                          {&GameStatesManager::ToMenu, State::Menu}};
    // Through a local reference: GCC 12's UBSan misreads `member->*pointer` on a fixture member.
    GameStatesManager& states = *manager;
    for (const Case& c : cases) {
        (states.*c.transition)();
        // Stops before the next line would read the name of a null state.
        ASSERT_NE(states.TopState(), nullptr);
        EXPECT_EQ(states.TopState()->Name(), c.expected) << States::StateName(c.expected);
        EXPECT_EQ(states.StackCount(), 1u);
    }
}

TEST_F(StateStack, DestroyedStateIsNotFoundAndCannotBeSwitchedTo) {
    RegisterMenuAndGame();
    Frame();
    GetScene().Destroy(game);
    // The destruction takes effect by the end of this frame; the checks below rely on the state
    // being gone.
    Frame();
    TestSupport::LogCapture log;
    // The manager must notice that a registered state no longer exists: it answers null instead of
    // a stale pointer, and StartGame then fails just as for a name that was never registered.
    EXPECT_EQ(manager->FindState(State::Game), nullptr);
    manager->StartGame();
    EXPECT_EQ(log.Errors(), (Strings{"Can't find the state named Game"}));
    EXPECT_EQ(manager->TopState(), menu);
}

TEST_F(StateStack, DestroyedTopStateIsSkippedByTicksAndReplacedBySwitch) {
    RegisterMenuAndGame();
    Frame();
    GetScene().Destroy(menu);
    Frame();
    // The frame above already ran with the destroyed state on the stack, so ticking had to skip it
    // too.
    EXPECT_EQ(manager->TopState(), nullptr);
    manager->StartGame();
    // There is no "menu:exit" entry: a destroyed top gets no Exit call, and Game enters as if from
    // no state. The switch still replaces the dead entry, so the count stays at 1 and does not
    // grow to 2.
    EXPECT_EQ(g_calls, (Strings{"menu:enter:-@-", "game:enter:-@-"}));
    EXPECT_EQ(StackLabels(), (Strings{"game", "1"}));
}

TEST_F(StateStack, InstanceIsClearedWhenItsManagerIsDestroyedButNotByAnotherManager) {
    RegisterMenuAndGame();
    Engine::Node* otherNode = GetScene().CreateNode("Other");
    auto* other = otherNode->AddComponent<GameStatesManager>();
    other->Initialize();
    // The manager initialized last takes over Instance().
    EXPECT_EQ(GameStatesManager::Instance(), other);

    GetScene().Destroy(manager);
    Frame();
    // A manager being destroyed may clear Instance() only if it is the one named there; otherwise
    // removing the older manager would cut off the one in use.
    EXPECT_EQ(GameStatesManager::Instance(), other);

    GetScene().Destroy(otherNode);
    Frame();
    EXPECT_EQ(GameStatesManager::Instance(), nullptr);
}

// A state must not request a transition from its Enter or Exit; when one does, the request runs once
// the transition in progress has finished, so the stack still names the state that was entered last.
TEST_F(StateStack, TransitionRequestedFromEnterRunsAfterTheCurrentOne) {
    struct Hasty : RecordingState {
        using RecordingState::RecordingState;
        void Enter(AState* from) override {
            RecordingState::Enter(from);
            // Menu is still on top of the stack at this point. Run at once, this switch would exit
            // menu a second time and never exit game, so the manager has to hold it back until
            // StartGame is done.
            Manager()->ToMenu();
        }
    };
    // Menu is a plain recorder that requests nothing, so the chain ends after one extra
    // transition.
    menu = AddState(State::Menu, "menu");
    node->AddComponent<Hasty>(State::Game, "game");
    manager->Initialize();
    Frame();
    g_calls.clear();

    manager->StartGame();

    // The first pair belongs to StartGame, the second to the held-back ToMenu. The second pair
    // ends in "@game", which shows that the stack was updated between the two transitions.
    EXPECT_EQ(g_calls, (Strings{"menu:exit:game@menu", "game:enter:menu@menu", "game:exit:menu@game",
                                "menu:enter:game@game"}));
    EXPECT_EQ(StackLabels(), (Strings{"menu", "1"}));
}

TEST_F(StateStack, EndlessChainOfTransitionsFromEnterIsCutWithAnError) {
    struct PingPong : RecordingState {
        using RecordingState::RecordingState;
        void Enter(AState* from) override {
            RecordingState::Enter(from);
            // Entering either state asks for the other, so the chain never ends by itself and only
            // the manager's limit can stop it.
            Manager()->SwitchState(Name() == State::Menu ? State::Game : State::Menu);
        }
    };
    node->AddComponent<PingPong>(State::Menu, "menu");
    node->AddComponent<PingPong>(State::Game, "game");
    manager->Initialize();
    TestSupport::LogCapture log;

    // The push of Menu at start sets off the chain, so the whole of it runs within this one frame.
    Frame();

    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("keep requesting transitions"), std::string::npos);
    EXPECT_EQ(manager->StackCount(), 1u);
    // The push enters Menu, the first chained switch Game, the second Menu, and so on;
    // even-numbered switches enter Menu, and 32 is even. Changing the limit to an odd number would
    // leave Game on top.
    EXPECT_EQ(manager->TopState(), manager->FindState(State::Menu))
        << "the push and 32 chained switches ran, the last of them entering Menu";
}

} // namespace
