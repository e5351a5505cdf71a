#pragma once

#include "engine/animation/animator_transition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A layer of a graph: a range of the graph's states, the state it starts in, and the transitions that
// may leave whichever state is playing (checked before the playing state's own transitions).
struct AnimatorLayer {
    std::string name;
    int32_t nameHash = 0;
    float weight = 1.0f;
    int firstState = 0;
    int stateCount = 0;
    int defaultState = 0; // index into the graph's states
    std::vector<AnimatorTransition> anyStateTransitions;
};

} // namespace Engine
