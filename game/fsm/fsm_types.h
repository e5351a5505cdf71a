#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Internal::FSM::Scripts {

// Registers the state machine component content files name. Calling it again does nothing.
void RegisterFsmTypes(Engine::TypeRegistry& registry);

} // namespace Internal::FSM::Scripts
