#pragma once

namespace Engine {

class TypeRegistry;

// Registers the navigation components content files can name: NavMeshSurface, NavMeshObstacle,
// NavMeshAgent. Calling it again does nothing.
void RegisterNavigationTypes(TypeRegistry& registry);

} // namespace Engine
