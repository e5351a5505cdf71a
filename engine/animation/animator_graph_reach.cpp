/*
 * Depth-first search over one layer's transitions, begun afresh on each query. From marks the
 * start state, follows the layer's any-state transitions, then works through a list of open states
 * until no counted transition adds a new one. Leads asks its question of the marks From returns,
 * and nothing is cached between calls. The graph is held by reference, so it must outlive this
 * object.
 */
#include "engine/animation/animator_graph_reach.h"

#include <algorithm>

namespace Engine {

AnimatorGraphReach::AnimatorGraphReach(const AnimatorGraph& graph, ParameterFilter usable)
    : _graph(graph), _usable(std::move(usable)) {}

bool AnimatorGraphReach::Counts(const AnimatorTransition& transition) const {
    // all_of is true for an empty list, which is how a transition with only an exit time passes.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [&](const AnimatorCondition& condition) { return _usable(condition.parameter); });
}

std::vector<bool> AnimatorGraphReach::From(int from) const {
    const auto states = _graph.States();
    std::vector<bool> reached(states.size(), false);
    // A start outside the graph gives all false, so Leads answers false without calling target.
    if (from < 0 || static_cast<size_t>(from) >= states.size()) {
        return reached;
    }
    const AnimatorLayer& layer =
        _graph.Layers()[static_cast<size_t>(states[static_cast<size_t>(from)].layer)];
    std::vector<int> open = {from};
    reached[static_cast<size_t>(from)] = true;
    const auto follow = [&](const AnimatorTransition& transition) {
        const int to = transition.destination;
        if (to >= 0 && static_cast<size_t>(to) < states.size() && !reached[static_cast<size_t>(to)] &&
            Counts(transition)) {
            // Marked when queued, not when taken out, so a state is queued at most once and cycles
            // end.
            reached[static_cast<size_t>(to)] = true;
            open.push_back(to);
        }
    };
    // Any-state transitions leave whichever state plays, so once one state is reached they all apply.
    for (const AnimatorTransition& transition : layer.anyStateTransitions) {
        follow(transition);
    }
    while (!open.empty()) {
        const int state = open.back();
        open.pop_back();
        for (const AnimatorTransition& transition : states[static_cast<size_t>(state)].transitions) {
            follow(transition);
        }
    }
    return reached;
}

bool AnimatorGraphReach::Leads(int from, const std::function<bool(int state)>& target) const {
    const std::vector<bool> reached = From(from);
    for (size_t i = 0; i < reached.size(); ++i) {
        if (reached[i] && target(static_cast<int>(i))) {
            return true;
        }
    }
    return false;
}

std::string AnimatorGraphReach::Pointer(const AnimatorGraph& graph, int state) {
    const AnimatorState& info = graph.States()[static_cast<size_t>(state)];
    const AnimatorLayer& layer = graph.Layers()[static_cast<size_t>(info.layer)];
    // The index is made relative to the layer: state 5 in layer 1, whose firstState is 3, gives
    // "/layers/1/states/2".
    return "/layers/" + std::to_string(info.layer) + "/states/" + std::to_string(state - layer.firstState);
}

} // namespace Engine
