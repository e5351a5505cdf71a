#pragma once

#include "engine/animation/animator_behaviour_registry.h"
#include "engine/animation/animator_graph.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// A graph, or the one message that says why the file could not be loaded:
// "<file>: <json pointer>: <problem>", e.g.
// "graphs/racer.json: /layers/0/states/2/behaviours/0/type: unknown behaviour "Foo"".
struct AnimatorGraphLoadResult {
    std::shared_ptr<const AnimatorGraph> graph;
    std::string error;
    explicit operator bool() const { return graph != nullptr; }
};

// Reads graph files (JSON). A file with any problem yields no graph at all and its message, which is
// also logged once as an error. The format:
//
// {
//   "parameters": [ {"name": "Move", "type": "trigger"},            // trigger | bool | float | int
//                   {"name": "Speed", "type": "float", "default": 1} ],
//   "layers": [ {
//     "name": "Base", "weight": 1, "defaultState": "Idle",          // default state: the first state
//     "states": [ {
//       "name": "Idle", "length": 1.0, "loop": true, "speed": 1, "speedParameter": "Speed",
//       "events": [ {"time": 0.5, "handler": "OnStep", "string": "left", "int": 1, "float": 0.5} ],
//       "behaviours": [ {"type": "IdleState", "fields": {}} ],
//       "transitions": [ {"to": "Run", "conditions": [ {"parameter": "Move", "mode": "If"} ],
//                         "exitTime": 0.75, "duration": 0.25, "fixedDuration": true, "offset": 0} ]
//     } ],
//     "anyStateTransitions": [ {"to": "Idle", "conditions": [...], "canTransitionToSelf": false} ]
//   } ]
// }
//
// Condition modes: If / IfNot (bool, trigger), Greater / Less (float, int, with "threshold"), Equals /
// NotEqual (int, integer "threshold"). A transition needs a condition or an exit time. Names are
// non-empty, unique (parameters in the graph, layers in the graph, states in their layer) and without
// "."; a state's full path is "Layer.State". Unknown fields are errors.
class AnimatorGraphLoader {
public:
    explicit AnimatorGraphLoader(
        const AnimatorBehaviourRegistry& registry = AnimatorBehaviourRegistry::Shared());

    // fileName is the name used in messages (and the graph's name); by default the path as given.
    AnimatorGraphLoadResult LoadFile(const std::filesystem::path& path) const;
    AnimatorGraphLoadResult LoadFile(const std::filesystem::path& path, std::string_view fileName) const;
    AnimatorGraphLoadResult Parse(std::string_view text, std::string_view fileName) const;
    AnimatorGraphLoadResult FromJson(const nlohmann::json& document, std::string_view fileName) const;
    // FromJson without logging the problem, for callers that report it themselves (the asset database).
    AnimatorGraphLoadResult Read(const nlohmann::json& document, std::string_view fileName) const;

private:
    static AnimatorGraphLoadResult Failed(std::string error);

    const AnimatorBehaviourRegistry& _registry;
};

} // namespace Engine
