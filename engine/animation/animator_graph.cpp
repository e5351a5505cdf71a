/*
 * Looks up parameters, states and layers of a loaded graph by walking its lists. States are
 * searched only within their layer's slice, yet the result is an index into the whole list: if a
 * layer begins at state 3, its first state is returned as 3, not 0.
 */
#include "engine/animation/animator_graph.h"

#include "engine/core/name_hash.h"

namespace Engine {

std::span<const AnimatorState> AnimatorGraph::LayerStates(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return {};
    }
    const AnimatorLayer& info = _layers[static_cast<size_t>(layer)];
    return std::span<const AnimatorState>(_states).subspan(static_cast<size_t>(info.firstState),
                                                           static_cast<size_t>(info.stateCount));
}

int AnimatorGraph::FindParameter(int32_t nameHash) const {
    // Compares hashes only, which is enough because the loader refuses two parameters with the
    // same hash.
    for (size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].nameHash == nameHash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorGraph::FindState(int layer, int32_t hash) const {
    if (layer < 0 || layer >= LayerCount()) {
        return -1;
    }
    const AnimatorLayer& info = _layers[static_cast<size_t>(layer)];
    for (int i = info.firstState; i < info.firstState + info.stateCount; ++i) {
        const AnimatorState& state = _states[static_cast<size_t>(i)];
        if (state.shortNameHash == hash || state.fullPathHash == hash) {
            return i;
        }
    }
    return -1;
}

int AnimatorGraph::FindLayer(std::string_view name) const {
    const int32_t hash = HashName(name);
    for (size_t i = 0; i < _layers.size(); ++i) {
        // The loader refuses equal layer names but not equal layer hashes, so the hash is a quick
        // filter and the name decides.
        if (_layers[i].nameHash == hash && _layers[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace Engine
