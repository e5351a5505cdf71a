#pragma once

#include "engine/animation/animator_condition.h"

#include <vector>

namespace Engine {

// A way out of a state (or out of any state of a layer). Taken in the first evaluation in which all its
// conditions hold and, when it has an exit time, the source state has reached that time:
//   - on a looping state, each time the normalised time passes exitTime + k (k = 0, 1, 2, ...);
//   - on a state that does not loop, at any time once the normalised time is at or past exitTime.
// Taking it clears the triggers its If conditions test.
struct AnimatorTransition {
    int destination = -1; // index into the graph's states (same layer)
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;
    // Blend length: seconds when fixedDuration, else a fraction of the source state's length. 0 switches
    // at once.
    float duration = 0.0f;
    bool fixedDuration = true;
    float offset = 0.0f; // normalised time the destination starts at
    // Any-state transitions only: whether the transition may restart the state that is playing.
    bool canTransitionToSelf = false;
};

} // namespace Engine
