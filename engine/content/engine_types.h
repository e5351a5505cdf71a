#pragma once

namespace Engine {

class TypeRegistry;

// Registers every engine type that content files can name (assets, components of the engine modules).
// The app calls it at start-up before loading content, and so do tests that load content; calling it
// again does nothing. Engine modules add their types here.
void RegisterEngineTypes(TypeRegistry& registry);

} // namespace Engine
