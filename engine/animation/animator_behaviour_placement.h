#pragma once

#include "engine/animation/animator_behaviour_registry.h"

#include <memory>
#include <string>

namespace Engine {

// A behaviour placed on a graph state: its type, the factory for it (taken from the registry when the graph
// was loaded), and a prototype whose designer fields were read from the file then. Each animator makes its
// own behaviour and copies the prototype's fields onto it.
struct AnimatorBehaviourPlacement {
    std::string type;
    std::shared_ptr<const StateMachineBehaviour> prototype;
    int state = -1; // index into the graph's states
    AnimatorBehaviourRegistry::Factory factory;
};

} // namespace Engine
