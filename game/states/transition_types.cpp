/*
 * Hands the run-in component's type to the caller's registry, without passing an explicit name.
 */
#include "game/states/transition_types.h"

#include "engine/content/type_registry.h"
#include "game/states/start_game_transition.h"

namespace Gameplay::Transitions {

void RegisterTransitionTypes(Engine::TypeRegistry& registry) {
    registry.Register<StartGameTransition>();
}

} // namespace Gameplay::Transitions
