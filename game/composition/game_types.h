#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Game {

// Registers every game type content files can name (components, assets, records, state behaviours). The
// app calls it after Engine::RegisterEngineTypes, before loading content; calling it again does nothing.
// Game areas add their types here as they land.
void RegisterGameTypes(Engine::TypeRegistry& registry);

} // namespace Game
