/*
 * Feeds the NavigationWorld service with what it needs to build one surface's mesh. Enabling
 * registers the surface there and disabling takes it out; in between, the world calls back for the
 * settings and for two lists of collider solids, walkable and blocking. Both are read from the
 * fields as they stand at that call, so later edits reach the mesh only when it is built again.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include "engine/content/field_visitor.h"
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
    // Taking the blocking bits out keeps a collider from landing in both lists: layerMask 0b0110
    // with blockingLayerMask 0b0100 leaves 0b0010 here.
    return Collect(layerMask & ~blockingLayerMask);
}

std::vector<ColliderGeometry> NavMeshSurface::CollectBlockingSources() const {
    return Collect(blockingLayerMask);
}

std::vector<ColliderGeometry> NavMeshSurface::Collect(uint32_t mask) const {
    std::vector<ColliderGeometry> sources;
    if (mask == 0) {
        return sources;
    }
    for (const Collider* collider : GetNode().GetComponentsInChildren<Collider>()) {
        const int layer = collider->GetNode().Layer();
        // The range test comes before the shift, since shifting a 32-bit value by a negative
        // amount or by 32 and more is undefined.
        const bool onMask = layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
        if (collider->IsActiveAndEnabled() && !collider->IsTrigger() && onMask) {
            sources.push_back(collider->WorldGeometry());
        }
    }
    return sources;
}

void NavMeshSurface::Reflect(FieldVisitor& visitor) {
    _layerMaskField.Visit(visitor, "layerMask", layerMask);
    _blockingLayerMaskField.Visit(visitor, "blockingLayerMask", blockingLayerMask);
    visitor.Field("agentRadius", agentRadius).Min(0.0f);
    visitor.Field("agentHeight", agentHeight).Min(0.0f);
    visitor.Field("agentMaxClimb", agentMaxClimb).Min(0.0f);
    visitor.Field("agentMaxSlope", agentMaxSlope).Range(0.0f, 90.0f);
    visitor.Field("cellSize", cellSize).Min(0.0f);
    visitor.Field("cellHeight", cellHeight).Min(0.0f);
    visitor.Field("tileSize", tileSize).Min(0);
    visitor.Field("bake", bake);
    // The settings that only fail together (agent height in cells, tile size for the border): named
    // "field: reason", reported at that field.
    const std::string problem = BuildSettings().Problem();
    // The text splits at the first ": ", so "tileSize: too small" rejects tileSize with the reason
    // "too small". An empty problem has no separator and rejects nothing.
    if (const size_t colon = problem.find(": "); colon != std::string::npos) {
        visitor.RejectField(std::string_view(problem).substr(0, colon),
                            std::string_view(problem).substr(colon + 2));
    }
}

void NavMeshSurface::OnEnable() {
    GetScene().Service<NavigationWorld>().AddSurface(*this);
}

void NavMeshSurface::OnDisable() {
    // With no world found there is no entry to take out.
    if (NavigationWorld* world = GetScene().FindService<NavigationWorld>()) {
        world->RemoveSurface(*this);
    }
}

} // namespace Engine
