#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {
class Animator;
}

namespace Internal::FSM::Scripts {

// The one way game code sets a trigger, on logic and model animators alike. With resetAll every other
// trigger is cleared first, so at most one request made by code is ever pending: a newer request
// replaces an older one instead of letting it fire later from some other state.
//
//   AnimatorExtension::SetTrigger(animator, StateMachineHash::Move, true);
class AnimatorExtension {
public:
    AnimatorExtension() = delete;

    static void SetTrigger(Engine::Animator& animator, int32_t triggerHash, bool resetAll);
    static void SetTrigger(Engine::Animator& animator, std::string_view trigger, bool resetAll);
    // Clears every trigger parameter, in the graph's parameter order.
    static void ResetAllTriggers(Engine::Animator& animator);
};

} // namespace Internal::FSM::Scripts
