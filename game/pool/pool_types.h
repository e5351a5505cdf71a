#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Pool {

// Registers the pool's components under their content names (for scene documents, prefabs and copies).
// Calling it again does nothing.
void RegisterPoolTypes(Engine::TypeRegistry& registry);

} // namespace Pool
