/*
 * Rasterises a surface into a key and encoded voxel layers, and checks that stored layers decode.
 * Both fields come from one geometry and settings pair, so they must be replaced together.
 */
#include "engine/navigation/nav_mesh_bake.h"

#include "engine/content/field_visitor.h"
#include "engine/navigation/internal/bake_codec.h"
#include "engine/navigation/internal/tiled_nav_mesh.h"
#include "engine/navigation/nav_mesh_surface.h"

namespace Engine {

void NavMeshBake::Reflect(FieldVisitor& visitor) {
    visitor.Field("key", key);
    visitor.Field("layers", layers);
}

std::string NavMeshBake::Validate() const {
    std::string problem;
    // Empty layers pass; only text that is present has to decode.
    if (!layers.empty() && !NavigationDetail::CheckLayers(layers, problem)) {
        return "layers: " + problem;
    }
    return {};
}

bool BakeNavMesh(const NavMeshSurface& surface, NavMeshBake& out, std::string& error) {
    const NavMeshBuildSettings settings = surface.BuildSettings();
    // Unusable settings stop here, before any geometry is collected or rasterised.
    if (const std::string problem = settings.Problem(); !problem.empty()) {
        error = problem;
        return false;
    }
    const NavigationDetail::NavGeometry geometry =
        NavigationDetail::Triangulate(surface.CollectSources(), surface.CollectBlockingSources());
    NavigationDetail::RasterCache::Layers layers;
    if (!NavigationDetail::TiledNavMesh::Rasterize(geometry, settings, layers, error)) {
        return false;
    }
    // `out` is written only after rasterising succeeds, so a failure leaves its old key and layers
    // intact.
    out.key = NavigationDetail::RasterKey(geometry, settings);
    out.layers = NavigationDetail::EncodeLayers(layers);
    return true;
}

} // namespace Engine
