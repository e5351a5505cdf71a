#pragma once

namespace Engine {
class TypeRegistry;
} // namespace Engine

namespace Level {

// Registers the level types content files name: LevelsManager, LevelInfo, LocationEnvironmentLoader,
// FogController (components) and LevelsSet (the location asset). Calling it again does nothing.
void RegisterLevelTypes(Engine::TypeRegistry& registry);

} // namespace Level
