#pragma once

#include "engine/animation/state_machine_behaviour.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Engine {

// The content system's reader of a state behaviour's designer fields, for
// AnimatorBehaviourRegistry::SetFieldReader: reads the placement's "fields" through the behaviour's Reflect
// with the content rules (unknown fields, wrong types, ranges, owned objects of types registered in
// TypeRegistry::Shared()). The error is the JSON pointer inside "fields" and the problem
// ("/speed: expected a number, got \"fast\""), which the graph loader puts after the placement's pointer.
// Behaviours have no document or asset database around them, so node and asset references in their
// fields are refused.
bool ReadBehaviourFields(StateMachineBehaviour& behaviour, const nlohmann::json& fields, std::string& error);

} // namespace Engine
