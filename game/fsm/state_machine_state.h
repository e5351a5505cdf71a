#pragma once

#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/ref.h"
#include "game/fsm/a_collision_handler.h"
#include "game/fsm/a_trigger_handler.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Internal::FSM::Scripts {

class StateMachine;

// Base of every racer state. The logic animator makes the instances, so nothing can wire them by hand:
// StateMachine::Initialize hands each one its state machine, and the typed bases find their racer on
// that machine's node. Entering the state makes it the machine's current state; leaving it changes
// nothing, so during a transition the current state already names the destination.
class StateMachineState : public Engine::StateMachineBehaviour {
public:
    // Designer-set; asked in order, up to the first that handles a contact. May be empty.
    std::vector<std::unique_ptr<ATriggerHandler>> TriggerHandlers;
    std::vector<std::unique_ptr<ACollisionHandler>> CollisionHandlers;

    // The machine that initialised this state; null before, or once that machine is gone.
    StateMachine* GetStateMachine() const { return _stateMachine.Get(); }

    // Derived states that override it call this first.
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;

    virtual void Initialize(StateMachine& stateMachine);
    virtual void CollisionEnterHandler(const Engine::Collision& collision);
    virtual void TriggerEnterHandler(Engine::Collider& collider);
    virtual void TriggerExitHandler(Engine::Collider& collider);
    // Once per physics step while this is the current state.
    virtual void FixedTick() {}
    // The triggers this state sets on its own machine to move on (a rival's walk asks for its swing):
    // its graph state has to answer each of them (see StateMachine::CheckContent).
    virtual std::span<const int32_t> TriggersItSets() const { return {}; }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::Ref<StateMachine> _stateMachine;
};

} // namespace Internal::FSM::Scripts
