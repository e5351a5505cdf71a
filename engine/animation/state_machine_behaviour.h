#pragma once

#include "engine/animation/animator_state_info.h"
#include "engine/core/object.h"

namespace Engine {

class Animator;
class FieldVisitor;

// Base of the small objects designers place on graph states. The animator makes one instance per
// placement (so two animators with the same graph never share one), named after its registered type,
// fills its designer fields from the graph, and calls the hooks while it evaluates:
//   - OnStateEnter when the state starts (the first evaluation enters each layer's default state);
//   - OnStateUpdate once per evaluation while the state plays, except in the evaluation it was entered
//     or left in (during a blend both states get it);
//   - OnStateExit when the state has been left (at the end of a blend, or right after the entered
//     state's OnStateEnter for a transition without a blend).
// A state restarted by a transition or Play gets OnStateExit and then OnStateEnter.
// Two more hooks let a behaviour that subscribed to something on enter let go of it:
//   - OnAnimatorDisable when its animator is disabled (its node deactivated, or it is destroyed); the
//     behaviour stays and may be entered again once the animator is enabled;
//   - OnBehaviourDestroy when this instance is about to be discarded: its animator is destroyed or its
//     graph replaced. No hook runs on it afterwards.
class StateMachineBehaviour : public Object {
public:
    StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                              int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                               int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                             int /*layerIndex*/) {}
    virtual void OnAnimatorDisable(Animator& /*animator*/) {}
    virtual void OnBehaviourDestroy(Animator& /*animator*/) {}

    // Designer fields, declared once for the content system.
    virtual void Reflect(FieldVisitor& visitor);
};

} // namespace Engine
