/*
 * Binds the two pointer-driven components to the string names under which the type registry knows
 * them.
 */
#include "game/input/input_types.h"

#include "engine/content/type_registry.h"
#include "game/input/input_handler.h"
#include "game/input/swipe_controller.h"

namespace Controllers {

void RegisterInputTypes(Engine::TypeRegistry& registry) {
    registry.Register<InputHandler>("InputHandler");
    registry.Register<SwipeController>("SwipeController");
}

} // namespace Controllers
