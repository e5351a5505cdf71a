#include "engine/navigation/nav_mesh_surface.h"

#include "engine/navigation/navigation_world.h"
#include "engine/physics/collider.h"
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

std::vector<ColliderGeometry> NavMeshSurface::CollectSources() const {
    std::vector<ColliderGeometry> sources;
    for (const Collider* collider : GetNode().GetComponentsInChildren<Collider>()) {
        const int layer = collider->GetNode().Layer();
        const bool onMask = layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
        if (collider->IsActiveAndEnabled() && !collider->IsTrigger() && onMask) {
            sources.push_back(collider->WorldGeometry());
        }
    }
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
