#pragma once

namespace Engine {
class TypeRegistry;
}

namespace States {

// The game states, the level loader, and the operations designer-bound controls may name on them: the
// state manager's transitions, the result screens' continue and the development progress reset.
void RegisterFlowTypes(Engine::TypeRegistry& registry);

} // namespace States
