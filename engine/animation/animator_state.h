#pragma once

#include "engine/animation/animation_event.h"
#include "engine/animation/animator_transition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A state of a graph layer: the clip it stands for (length, loop, speed), the events on that clip, the
// transitions out of it and the range of its behaviour placements in the graph.
struct AnimatorState {
    // The longest pass a state may take, in seconds: the game flow waits on some states (a fade, a
    // swing), so a longer one would hold it well past any race.
    static constexpr float MaxLength = 600.0f;

    std::string name;     // short name, unique in its layer
    std::string fullPath; // "Layer.State"
    int32_t shortNameHash = 0;
    int32_t fullPathHash = 0;
    int layer = 0;
    float length = 1.0f; // seconds of one pass at speed 1
    bool loop = false;
    float speed = 1.0f;
    int speedParameter = -1;            // float parameter multiplying the speed, or -1
    std::vector<AnimationEvent> events; // sorted by time
    std::vector<AnimatorTransition> transitions;
    int firstBehaviour = 0;
    int behaviourCount = 0;
};

} // namespace Engine
