/*
 * Links a state to its machine and offers contacts to the handlers designers listed. Initialize
 * must come before the first entry, or OnStateEnter cannot report the state as current. Each
 * contact method walks its list in order and stops at the first handler that returns true; trigger
 * enter and exit share one list.
 */
#include "game/fsm/state_machine_state.h"

#include "engine/content/field_visitor.h"
#include "game/fsm/state_machine.h"

namespace Internal::FSM::Scripts {

void StateMachineState::OnStateEnter(Engine::Animator& /*animator*/,
                                     const Engine::AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    if (StateMachine* machine = _stateMachine.Get()) {
        machine->SetCurrentState(this);
    }
}

void StateMachineState::OnStateExit(Engine::Animator& /*animator*/,
                                    const Engine::AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}

void StateMachineState::Initialize(StateMachine& stateMachine) {
    _stateMachine = &stateMachine;
}

void StateMachineState::CollisionEnterHandler(const Engine::Collision& collision) {
    for (const auto& handler : CollisionHandlers) {
        // Empty slots are skipped. With handlers A, B and C, where A returns false and B returns
        // true, C is not asked.
        if (handler && handler->EnterHandler(collision)) {
            return;
        }
    }
}

void StateMachineState::TriggerEnterHandler(Engine::Collider& collider) {
    for (const auto& handler : TriggerHandlers) {
        if (handler && handler->EnterHandler(collider)) {
            return;
        }
    }
}

void StateMachineState::TriggerExitHandler(Engine::Collider& collider) {
    // The walk starts from the front again and does not remember who took the enter, so a handler
    // may receive an exit whose enter went to another.
    for (const auto& handler : TriggerHandlers) {
        if (handler && handler->ExitHandler(collider)) {
            return;
        }
    }
}

void StateMachineState::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("TriggerHandlers", TriggerHandlers);
    visitor.Field("CollisionHandlers", CollisionHandlers);
}

} // namespace Internal::FSM::Scripts
