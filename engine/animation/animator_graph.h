#pragma once

#include "engine/animation/animator_behaviour_placement.h"
#include "engine/animation/animator_layer.h"
#include "engine/animation/animator_parameter.h"
#include "engine/animation/animator_state.h"
#include "engine/core/object.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A designer-made animation state graph (an asset, loaded by AnimatorGraphLoader and shared, read-only,
// by every animator that plays it): parameters in file order, layers, their states and transitions, and
// the behaviours placed on the states. States of all layers are in one list, layer by layer; behaviour
// placements likewise, in layer, state and file order.
class AnimatorGraph : public Object {
public:
    explicit AnimatorGraph(std::string name) : Object(std::move(name)) {}

    std::span<const AnimatorParameter> Parameters() const { return _parameters; }
    std::span<const AnimatorLayer> Layers() const { return _layers; }
    std::span<const AnimatorState> States() const { return _states; }
    std::span<const AnimatorState> LayerStates(int layer) const;
    std::span<const AnimatorBehaviourPlacement> Behaviours() const { return _behaviours; }

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    // Index of the parameter with this name hash, or -1.
    int FindParameter(int32_t nameHash) const;
    // Index (into States()) of the state on the layer whose short name or full path hashes to this, or -1.
    int FindState(int layer, int32_t hash) const;
    // Index of the layer with this name, or -1.
    int FindLayer(std::string_view name) const;

private:
    friend class AnimatorGraphLoader;

    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorLayer> _layers;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorBehaviourPlacement> _behaviours;
};

} // namespace Engine
