#pragma once

namespace Engine {

class TypeRegistry;

// Registers every engine type that content files can name (assets, components of the engine modules).
// The app calls it at start-up before loading content, and so do tests that load content; calling it
// again does nothing. Each module declares its own list (Register<Module>Types); this calls them all, so
// only the top of the engine depends on every module.
void RegisterEngineTypes(TypeRegistry& registry);

} // namespace Engine
