// The mesh's polygon outlines for the development tools' drawing.

#include "engine/navigation/internal/agent_motion.h"
#include "engine/navigation/internal/tiled_nav_mesh.h"
#include "engine/navigation/navigation_world.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace Engine {

// Walks the Detour tiles directly. Without a mesh the list stays empty. An edge shared by two
// polygons is written once for each of them.
void NavigationWorld::CollectPolygonEdges(std::vector<Vec3>& segments) {
    segments.clear();
    const NavigationDetail::MeshView view = CurrentMesh();
    const dtNavMesh* mesh =
        view.mesh && view.mesh->Query() ? view.mesh->Query()->getAttachedNavMesh() : nullptr;
    if (!mesh) {
        return;
    }
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        // Detour keeps a fixed array of tile slots; a slot without a header holds no tile.
        if (!tile || !tile->header) {
            continue;
        }
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are links between two points and have no outline.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
                continue;
            }
            for (unsigned int v = 0; v < poly.vertCount; ++v) {
                const float* a = &tile->verts[poly.verts[v] * 3];
                // Vertices are packed as three floats, so index 5 starts at float 15. The modulo
                // closes the outline: with four vertices, the last edge runs from 3 to 0.
                const float* b = &tile->verts[poly.verts[(v + 1) % poly.vertCount] * 3];
                segments.push_back({a[0], a[1], a[2]});
                segments.push_back({b[0], b[1], b[2]});
            }
        }
    }
}

} // namespace Engine
