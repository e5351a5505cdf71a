#pragma once

#include "engine/content/asset.h"
#include "engine/content/layer_mask_field.h"
#include "engine/navigation/nav_mesh_bake.h"
#include "engine/navigation/nav_mesh_build_settings.h"
#include "engine/physics/collider_geometry.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Builds the navigation mesh of the level under its node: from the solid colliders below it (active,
// enabled, not triggers, on a layer of layerMask), with the agent and voxel settings below. The mesh is
// built once the surface is enabled (at the first query or in the frame's Navigation phase, when the
// whole level copy is live) and dropped when it is disabled or destroyed. Settings changed afterwards
// take effect at the next BuildNavMesh().
class NavMeshSurface : public Component {
public:
    static constexpr NavMeshBuildSettings Defaults{};

    uint32_t layerMask = 0xFFFFFFFFu;
    // Layers whose solids (walls, fences) take the ground they stand on out of the mesh and are never
    // walked on themselves, so no path crosses them. A layer in both masks blocks.
    uint32_t blockingLayerMask = 0u;
    // See NavMeshBuildSettings.
    float agentRadius = Defaults.agentRadius;
    float agentHeight = Defaults.agentHeight;
    float agentMaxClimb = Defaults.agentMaxClimb; // step height
    float agentMaxSlope = Defaults.agentMaxSlope; // degrees
    float cellSize = Defaults.cellSize;
    float cellHeight = Defaults.cellHeight;
    int tileSize = Defaults.tileSize; // cells per tile edge
    // Voxel layers made ahead of time for this surface's geometry and settings; used only while they
    // still match (see NavMeshBake), so a stale bake costs the build its time, not its result.
    AssetRef<NavMeshBake> bake;

    // Builds the mesh now, replacing the one this surface had. True when it has walkable polygons. An
    // inactive or disabled surface builds nothing and returns false.
    bool BuildNavMesh();

    NavMeshBuildSettings BuildSettings() const;
    // What the mesh is built from: the solids of the walkable colliders under this node, in world space.
    std::vector<ColliderGeometry> CollectSources() const;
    // The solids of the blocking colliders under this node, in world space.
    std::vector<ColliderGeometry> CollectBlockingSources() const;

    // layerMask and blockingLayerMask (lists of layer names, see LayerMaskField), the agent and voxel
    // settings by their names here; settings that cannot build a mesh fail the load at the offending field.
    void Reflect(FieldVisitor& visitor) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<ColliderGeometry> Collect(uint32_t mask) const;

    LayerMaskField _layerMaskField;
    LayerMaskField _blockingLayerMaskField;
};

} // namespace Engine
