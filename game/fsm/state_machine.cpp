/*
 * Connects the animator on a node to the state behaviours of its graph. Initialize stores the
 * animator and hands this machine to each state; from then on a state reports itself on entry
 * through SetCurrentState, and OnFixedUpdate forwards to whichever reported last. Triggers are
 * dropped silently until Initialize has found an animator.
 */
#include "game/fsm/state_machine.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/fsm/animator_extension.h"
#include "game/fsm/state_machine_hash.h"
#include "game/fsm/state_machine_state.h"

namespace Internal::FSM::Scripts {

StateMachine* StateMachine::Initialize() {
    Engine::Animator* animator = GetNode().GetComponent<Engine::Animator>();
    // Stored even when null, so a repeated call that finds no animator also lets go of the earlier
    // one.
    _stateMachine = animator;
    if (!animator) {
        Engine::Log::Error("StateMachine: no animator on '" + GetNode().Name() + "'");
        return this;
    }
    animator->SetKeepAnimatorStateOnDisable(true);
    for (StateMachineState* state : animator->GetBehaviours<StateMachineState>()) {
        state->Initialize(*this);
    }
    return this;
}

void StateMachine::Load(Engine::AnimatorGraphAsset* controller) {
    if (Engine::Animator* animator = _stateMachine.Get()) {
        animator->SetGraph(controller);
    }
    // The new graph's states do not know this machine yet; without this pass, entering them would
    // leave currentState unchanged.
    Initialize();
}

void StateMachine::SetTrigger(int32_t triggerHash, bool resetAll) {
    if (Engine::Animator* animator = _stateMachine.Get()) {
        AnimatorExtension::SetTrigger(*animator, triggerHash, resetAll);
    }
}

void StateMachine::Reset() {
    SetTrigger(StateMachineHash::Reset, false);
}

std::string StateMachine::StateName() const {
    const StateMachineState* state = currentState.Get();
    return state ? state->Name() : std::string();
}

void StateMachine::OnFixedUpdate() {
    if (StateMachineState* state = currentState.Get()) {
        state->FixedTick();
    }
}

} // namespace Internal::FSM::Scripts
