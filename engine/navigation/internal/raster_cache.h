#pragma once

#include "engine/navigation/internal/nav_geometry.h"
#include "engine/navigation/nav_mesh_build_settings.h"

#include <cstddef>
#include <list>
#include <vector>

namespace Engine::NavigationDetail {

// The rasterised voxel layers of the last few meshes built, keyed by everything rasterising reads: the
// build settings and the geometry (triangles, which of them block, the blocking solids), bit for bit. A
// level loaded again has the same geometry, so its mesh starts from the stored layers and only carves its
// obstacles and builds its polygons; rasterising is most of a build. A key that differs in any bit is a
// miss, so a hit gives exactly the layers a rasterisation would.
class RasterCache {
public:
    // The compressed tile layers in the order the build adds them.
    using Layers = std::vector<std::vector<unsigned char>>;

    static constexpr size_t Capacity = 8;

    // The layers stored for this geometry and these settings (and made the most recent), or null.
    const Layers* Find(const NavGeometry& geometry, const NavMeshBuildSettings& settings);
    // Keeps the layers, dropping the least recently used entry beyond Capacity.
    void Store(const NavGeometry& geometry, const NavMeshBuildSettings& settings, Layers layers);
    size_t Size() const { return _entries.size(); }
    void Clear() { _entries.clear(); }

private:
    struct Entry {
        NavMeshBuildSettings settings;
        NavGeometry geometry;
        Layers layers;
    };
    std::list<Entry> _entries; // most recently used first
};

} // namespace Engine::NavigationDetail
