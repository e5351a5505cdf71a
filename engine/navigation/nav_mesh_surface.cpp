#include "engine/navigation/nav_mesh_surface.h"

#include "engine/navigation/navigation_world.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Engine {

bool NavMeshSurface::BuildNavMesh() {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    return GetScene().Service<NavigationWorld>().BuildSurfaceNow(*this);
}

NavMeshBuildSettings NavMeshSurface::BuildSettings() const {
    NavMeshBuildSettings settings;
    settings.agentRadius = agentRadius;
    settings.agentHeight = agentHeight;
    settings.agentMaxClimb = agentMaxClimb;
    settings.agentMaxSlope = agentMaxSlope;
    settings.cellSize = cellSize;
    settings.cellHeight = cellHeight;
    settings.tileSize = tileSize;
    return settings;
}

std::vector<NavMeshBuildSource> NavMeshSurface::CollectSources() const {
    std::vector<NavMeshBuildSource> sources = additionalSources;
    return sources;
}

void NavMeshSurface::OnEnable() {
    GetScene().Service<NavigationWorld>().AddSurface(*this);
}

void NavMeshSurface::OnDisable() {
    if (NavigationWorld* world = GetScene().FindService<NavigationWorld>()) {
        world->RemoveSurface(*this);
    }
}

} // namespace Engine
