/*
 * Looks through a racer's logic graph for triggers that would leave the racer stuck, and reports
 * the first gap it finds. Two passes share one test of a transition's conditions. The first takes
 * the triggers set by the game flow and wants each answered somewhere the graph can get to. The
 * second takes the triggers that state behaviours set themselves and wants each answered from the
 * very state the behaviour sits on.
 */
#include "engine/animation/animator.h"
#include "engine/animation/animator_graph_asset.h"
#include "engine/animation/animator_graph_reach.h"
#include "engine/content/content_check.h"
#include "engine/scene/node.h"
#include "game/fsm/state_machine.h"
#include "game/fsm/state_machine_hash.h"
#include "game/fsm/state_machine_state.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace Internal::FSM::Scripts {

namespace {

// The hash finds the graph parameter; name and when only fill in the failure message.
struct Trigger {
    std::string_view name;
    int32_t hash;
    std::string_view when;
};

// What every racer's code sets on its logic graph (Unit); the rivals' own states add Attack and Move.
constexpr std::array<Trigger, 5> kFlowTriggers = {{
    {"Start", StateMachineHash::Start, "when the race starts"},
    {"Move", StateMachineHash::Move, "when the racer is let go"},
    {"Win", StateMachineHash::Win, "when the racer wins"},
    {"Lose", StateMachineHash::Lose, "when the racer loses"},
    {"Reset", StateMachineHash::Reset, "when the game goes back to the menu"},
}};

// One matching condition is enough, even if the transition has others that must hold too. So this
// shows that a transition listens for the trigger, not that the trigger alone will fire it.
bool Tests(const Engine::AnimatorTransition& transition, int parameter) {
    return std::any_of(transition.conditions.begin(), transition.conditions.end(),
                       [&](const Engine::AnimatorCondition& condition) {
                           return condition.parameter == parameter &&
                                  condition.mode == Engine::AnimatorConditionMode::If;
                       });
}

} // namespace

void StateMachine::CheckContent(Engine::ContentCheck& check) const {
    const Engine::Animator* animator = GetNode().GetComponent<Engine::Animator>();
    const Engine::AnimatorGraphAsset* asset = animator ? animator->GraphAsset() : nullptr;
    const Engine::AnimatorGraph* graph = asset ? asset->Graph().get() : nullptr;
    // With no animator, asset or graph there is nothing to examine, and the check ends without a
    // failure.
    if (!graph) {
        return;
    }
    // Any trigger may have been set by the time the flow sets the next one.
    const Engine::AnimatorGraphReach reach(*graph, [](int) { return true; });
    // One list holds the states of all layers, and each layer owns a run of it: firstState 4 with
    // stateCount 3 means indices 4, 5 and 6.
    const auto states = graph->States();
    for (const Trigger& trigger : kFlowTriggers) {
        const int parameter = graph->FindParameter(trigger.hash);
        bool answered = false;
        for (const Engine::AnimatorLayer& layer : graph->Layers()) {
            // One answering layer is enough. A negative index means the graph does not declare the
            // trigger; answered then stays false and the failure below is reported.
            if (answered || parameter < 0) {
                break;
            }
            // These transitions belong to the layer rather than to one state, so they count
            // without a reachability test.
            answered = std::any_of(layer.anyStateTransitions.begin(), layer.anyStateTransitions.end(),
                                   [&](const auto& transition) { return Tests(transition, parameter); });
            const std::vector<bool> reached = reach.From(layer.defaultState);
            for (int index = layer.firstState; index < layer.firstState + layer.stateCount && !answered;
                 ++index) {
                const auto& ways = states[static_cast<size_t>(index)].transitions;
                // reached uses the same graph-wide index as states. A transition out of a state
                // the entry cannot reach is no answer, since the racer would never be there to
                // take it.
                answered = reached[static_cast<size_t>(index)] &&
                           std::any_of(ways.begin(), ways.end(),
                                       [&](const auto& transition) { return Tests(transition, parameter); });
            }
        }
        if (!answered) {
            check.FailOn(*animator, "graph",
                         "in " + asset->Path() +
                             ", no transition out of a state its entry reaches takes the \"" +
                             std::string(trigger.name) + "\" trigger, which the game sets " +
                             std::string(trigger.when) + ": the racer would stay where it is");
            return;
        }
    }
    // A state that sets a trigger to move on waits for it to be taken.
    for (const Engine::AnimatorBehaviourPlacement& placement : graph->Behaviours()) {
        // Behaviours of other kinds declare no triggers to check, and a negative index names no
        // state to look up.
        const auto* behaviour = dynamic_cast<const StateMachineState*>(placement.prototype.get());
        if (!behaviour || placement.state < 0) {
            continue;
        }
        const Engine::AnimatorState& state = states[static_cast<size_t>(placement.state)];
        const Engine::AnimatorLayer& layer = graph->Layers()[static_cast<size_t>(state.layer)];
        // The base class returns an empty span, so only states that override TriggersItSets are
        // held to this rule.
        for (const int32_t hash : behaviour->TriggersItSets()) {
            const int parameter = graph->FindParameter(hash);
            const auto takes = [&](const Engine::AnimatorTransition& transition) {
                return Tests(transition, parameter);
            };
            // Stricter than the first pass: the answer must come from this state or its own
            // layer's any-state transitions, because a transition in another layer would not move
            // the racer out of this state.
            const bool answered =
                parameter >= 0 &&
                (std::any_of(state.transitions.begin(), state.transitions.end(), takes) ||
                 std::any_of(layer.anyStateTransitions.begin(), layer.anyStateTransitions.end(), takes));
            if (!answered) {
                // An undeclared trigger is known here only by its hash, which cannot be turned
                // back into a name.
                const std::string name =
                    parameter >= 0 ? graph->Parameters()[static_cast<size_t>(parameter)].name : "undeclared";
                check.FailOn(*animator, "graph",
                             "in " + asset->Path() + " at " +
                                 Engine::AnimatorGraphReach::Pointer(*graph, placement.state) +
                                 "/transitions, state \"" + state.name + "\" has no transition on the \"" +
                                 name + "\" trigger its " + placement.type +
                                 " sets: the racer would stay in it");
                return;
            }
        }
    }
}

} // namespace Internal::FSM::Scripts
