/*
 * Registers the machine component alone; state instances come from the animator's graph, not from
 * here.
 */
#include "game/fsm/fsm_types.h"

#include "engine/content/type_registry.h"
#include "game/fsm/state_machine.h"

namespace Internal::FSM::Scripts {

void RegisterFsmTypes(Engine::TypeRegistry& registry) {
    registry.Register<StateMachine>("StateMachine");
}

} // namespace Internal::FSM::Scripts
