#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/fsm/state_machine_state.h"

#include "engine/animation/animator.h"
#include <cstdint>
#include <string>

namespace Engine {
class ContentCheck;
}

namespace Internal::FSM::Scripts {

// A racer's behaviour, run by the logic animator on the racer's root node. The graph is the designer's:
// code only sets triggers (StateMachineHash) and the graph's transitions decide where each leads. This
// component hands the graph's states their machine, remembers the state entered last and forwards
// physics steps to it; per-frame work happens in the states' own update hooks.
class StateMachine : public Engine::Component {
public:
    // Finds the animator on this node, makes it keep its state while its node is inactive (a hidden
    // racer resumes where it was) and initialises every state behaviour of its graph, in graph order.
    // Called once from the racer's creation step; the animator must have taken its graph by then.
    StateMachine* Initialize();
    // Replaces the logic graph and initialises the new graph's states.
    void Load(Engine::AnimatorGraphAsset* controller);

    // Clears every other trigger first when resetAll. The transition happens at the animator's next
    // evaluation, not inside this call.
    void SetTrigger(int32_t triggerHash, bool resetAll);
    // Sets "Reset" and leaves the other triggers as they are.
    void Reset();

    // The state entered last (never cleared on exit); null before the first state is entered.
    StateMachineState* CurrentState() const { return currentState.Get(); }
    // The object name of the current state; empty before any state is entered.
    std::string StateName() const;
    Engine::Animator* Animator() const { return _stateMachine.Get(); }

    void OnFixedUpdate() override;

    // The logic graph answers every trigger the game sets on every racer (Start, Move, Win, Lose, Reset):
    // a transition on it leaves a state the entry can reach. Code only sets triggers, so an unanswered
    // one leaves the racer where it is for ever (never starting, never boarding its raft).
    void CheckContent(Engine::ContentCheck& check) const;

private:
    friend class StateMachineState;
    void SetCurrentState(StateMachineState* state) { currentState = state; }

    Engine::Ref<Engine::Animator> _stateMachine;
    Engine::Ref<StateMachineState> currentState;
};

} // namespace Internal::FSM::Scripts
