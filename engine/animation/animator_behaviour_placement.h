#pragma once

#include "engine/animation/animator_behaviour_registry.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace Engine {

// A behaviour placed on a graph state: its type, its designer fields as written in the file, and what
// makes and fills an instance (taken from the registry when the graph was loaded).
struct AnimatorBehaviourPlacement {
    std::string type;
    nlohmann::json fields;
    int state = -1; // index into the graph's states
    AnimatorBehaviourRegistry::Factory factory;
    AnimatorBehaviourRegistry::FieldReader fieldReader;
    // The instance read when the graph was loaded through the asset database: animators copy their own
    // from it (its asset references resolved then) instead of reading the fields again.
    std::shared_ptr<StateMachineBehaviour> prototype;
};

} // namespace Engine
