#pragma once

#include "engine/animation/animator_graph.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

// Where a graph can go, for content rules that ask whether the states a game needs can be reached. A
// transition counts only when every one of its conditions tests a parameter `usable` accepts: a rule
// names the parameters its code sets at that point of play (a racer's swing, not the end of its race).
// Exit-time-only transitions always count. Any-state transitions leave every state of their layer.
class AnimatorGraphReach {
public:
    using ParameterFilter = std::function<bool(int parameter)>;

    AnimatorGraphReach(const AnimatorGraph& graph, ParameterFilter usable);

    // reached[i] for each state of the graph (indices into States()): a path leads from `from` to it
    // through counted transitions of from's layer. `from` itself is reached.
    std::vector<bool> From(int from) const;
    // Whether some state where `target` holds can be reached from `from`.
    bool Leads(int from, const std::function<bool(int state)>& target) const;

    // A state's place in its graph file, "/layers/<l>/states/<i>".
    static std::string Pointer(const AnimatorGraph& graph, int state);

private:
    bool Counts(const AnimatorTransition& transition) const;

    const AnimatorGraph& _graph;
    ParameterFilter _usable;
};

} // namespace Engine
