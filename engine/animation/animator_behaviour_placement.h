#pragma once

#include "engine/animation/animator_behaviour_registry.h"

#include <nlohmann/json.hpp>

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
};

} // namespace Engine
