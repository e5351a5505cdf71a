/*
 * Hands the three navigation component types, and the NavMeshBake type that a surface's bake field
 * refers to, to the given type registry in one call.
 */
#include "engine/navigation/navigation_types.h"

#include "engine/content/type_registry.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_bake.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"

namespace Engine {

void RegisterNavigationTypes(TypeRegistry& registry) {
    registry.Register<NavMeshSurface>();
    registry.Register<NavMeshObstacle>();
    registry.Register<NavMeshAgent>();
    registry.Register<NavMeshBake>();
}

} // namespace Engine
