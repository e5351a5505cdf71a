#pragma once

#include "engine/animation/animator_behaviour_registry.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/content/type_registry.h"

#include <concepts>
#include <string>

namespace Engine {

// Registers a state behaviour type once for both places that need it: the animator's registry (graph
// files name it in a state's "behaviours") and the content registry (its designer fields, owned objects
// inside them, copies through Engine::Clone).
template <std::derived_from<StateMachineBehaviour> T>
bool RegisterStateBehaviour(TypeRegistry& registry, const std::string& name,
                            AnimatorBehaviourRegistry& behaviours = AnimatorBehaviourRegistry::Shared()) {
    if (!registry.Register<T, StateMachineBehaviour>(name)) {
        return false;
    }
    behaviours.Register<T>(name);
    return true;
}
// The same, under the type's own name without its namespaces.
template <std::derived_from<StateMachineBehaviour> T>
bool RegisterStateBehaviour(TypeRegistry& registry,
                            AnimatorBehaviourRegistry& behaviours = AnimatorBehaviourRegistry::Shared()) {
    return RegisterStateBehaviour<T>(registry, UnqualifiedTypeName<T>(), behaviours);
}

} // namespace Engine
