#pragma once

#include "engine/animation/state_machine_behaviour.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Engine {

class AssetDatabase;

// The content system's reader of a state behaviour's designer fields, for
// AnimatorBehaviourRegistry::SetFieldReader: reads the placement's "fields" through the behaviour's Reflect
// with the content rules (unknown fields, wrong types, ranges, owned objects of types registered in
// TypeRegistry::Shared()). The error is the JSON pointer inside "fields" and the problem
// ("/speed: expected a number, got \"fast\""), which the graph loader puts after the placement's pointer.
// Node references in their fields are refused (a graph is not a node document); asset references resolve
// while a BehaviourFieldAssets scope is open (the asset database loading a graph file opens one) and are
// refused otherwise.
bool ReadBehaviourFields(StateMachineBehaviour& behaviour, const nlohmann::json& fields, std::string& error);

// While it lives, behaviour fields read for a graph being loaded resolve asset references through the
// database, and the graph keeps each placement's read instance as the prototype animators copy, so the
// references stay resolved without the database being needed later. Scopes nest.
class BehaviourFieldAssets {
public:
    explicit BehaviourFieldAssets(AssetDatabase& assets);
    ~BehaviourFieldAssets();
    BehaviourFieldAssets(const BehaviourFieldAssets&) = delete;
    BehaviourFieldAssets& operator=(const BehaviourFieldAssets&) = delete;

    static AssetDatabase* Current();

private:
    AssetDatabase* _previous;
};

} // namespace Engine
