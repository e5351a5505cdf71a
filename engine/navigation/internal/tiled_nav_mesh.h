#pragma once

#include "engine/core/vector3.h"
#include "engine/navigation/internal/carve_shape.h"
#include "engine/navigation/internal/id_map.h"
#include "engine/navigation/internal/nav_geometry.h"
#include "engine/navigation/internal/raster_cache.h"
#include "engine/navigation/nav_mesh_build_settings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;

namespace Engine::NavigationDetail {

struct TileCacheSupport;
struct LayerBlob;

// A point on the mesh and the polygon it lies on (Detour's polygon reference).
struct MeshPoint {
    uint32_t polygon = 0;
    Vec3 position;
};

// A path of polygons from a start to an end polygon. The polygons live in the mesh's scratch buffer
// until its next path search.
struct PolygonPath {
    std::span<const uint32_t> polygons;
    bool reachesEnd = false;
};

// A bake's fields as the build reads them (see NavMeshBake).
struct BakedLayers {
    std::string_view key;
    std::string_view layers;
};

// Where a build's voxel layers came from.
enum class LayerSource : uint8_t { Rasterised, Remembered, Baked };

// One navigation mesh in tiles: the compressed voxel layers of every tile (the tile cache), the Detour
// mesh built from them, the query object over it, and the obstacles carved into it. Carving an obstacle
// or freeing it rebuilds only the tiles it touches.
class TiledNavMesh {
public:
    TiledNavMesh();
    ~TiledNavMesh();
    TiledNavMesh(const TiledNavMesh&) = delete;
    TiledNavMesh& operator=(const TiledNavMesh&) = delete;

    // Rasterises the geometry into tiles, carves the obstacles and builds every tile. Returns false with
    // `error` set when the level cannot be tiled with these settings (the settings themselves are
    // checked by the caller). Empty geometry builds an empty mesh. Obstacles the mesh has no room for
    // are appended to `rejected`.
    // With a bake whose key is this geometry's and these settings', its layers are used; with a cache,
    // the voxel layers of the same geometry and settings built before are reused (and a new
    // rasterisation is stored). Either gives exactly the layers a rasterisation would.
    bool Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
               std::span<const ObstacleState> obstacles, std::vector<uint64_t>& rejected, std::string& error,
               RasterCache* cache = nullptr, const BakedLayers* bake = nullptr);
    // Where the last build's layers came from, and why a bake it was given went unused (empty when used
    // or when none was given).
    LayerSource Source() const { return _source; }
    const std::string& BakeRefused() const { return _bakeRefused; }

    // The layers a build from nothing makes of this geometry with these settings (what a bake stores).
    static bool Rasterize(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                          RasterCache::Layers& out, std::string& error);

    // Brings each listed obstacle to its wanted state and rebuilds the tiles that changed. Obstacles the
    // mesh has no room for are appended to `rejected`. Returns true when any tile was rebuilt.
    bool ApplyObstacles(std::span<const ObstacleState> obstacles, std::vector<uint64_t>& rejected);

    int PolygonCount() const { return _polygonCount; }
    int TileCount() const;

    // The point of a polygon of the mask's areas nearest to `center` (straight-line distance) among the
    // polygons inside the box of halfExtents around it; ties keep the first found.
    bool FindNearest(const Vec3& center, const Vec3& halfExtents, int areaMask, MeshPoint& out) const;
    // The same over the whole mesh.
    bool FindNearestAnywhere(const Vec3& center, int areaMask, MeshPoint& out) const;

    // The cheapest polygon path from start towards end (A*); when end cannot be reached it ends at the
    // polygon nearest to it. False when the search fails outright.
    bool FindPath(const MeshPoint& start, const MeshPoint& end, int areaMask, PolygonPath& out) const;
    Vec3 ClosestPointOnPolygon(uint32_t polygon, const Vec3& point) const;
    // Length of the straight line through the corridor's corners from start to end.
    float StraightPathLength(const Vec3& start, const Vec3& end, std::span<const uint32_t> corridor) const;
    // Area id of a polygon (NavMeshArea), or -1 for an invalid reference.
    int AreaOf(uint32_t polygon) const;

    // Longest polygon path a search returns (and an agent's corridor holds).
    static constexpr int MaxPathPolygons = 512;

    dtNavMeshQuery* Query() const { return _query; }

private:
    struct Carved {
        uint32_t reference;
        CarveShape shape;
    };

    void Release();
    // The tile grid over the geometry and each triangle's area; false with `error` when it cannot be tiled.
    bool PrepareGrid(const NavGeometry& geometry, const NavMeshBuildSettings& settings, std::string& error);
    bool RasterizeAll(const NavGeometry& geometry, std::vector<LayerBlob>& layers);
    // Baked layers name tiles of this grid at its tile size.
    bool FitsGrid(const RasterCache::Layers& layers, std::string& problem) const;
    // Sets up the tile cache and mesh over the layers, carves the obstacles and builds every tile.
    bool FinishBuild(std::vector<LayerBlob>& layers, const std::function<void()>& freeLayers,
                     std::span<const ObstacleState> obstacles, std::vector<uint64_t>& rejected,
                     std::string& error);
    // Voxelises one tile (with its border) and appends its compressed layers; false when out of memory.
    bool RasterizeTile(int tileX, int tileZ, const NavGeometry& geometry,
                       const std::vector<unsigned char>& areas, std::vector<LayerBlob>& layers);
    void TouchedTilesOfCarved(uint32_t reference, std::vector<unsigned int>& out) const;
    // Runs the tile cache until every queued request is processed and every queued tile rebuilt.
    void DrainTileCache();
    void CountPolygons();

    NavMeshBuildSettings _settings;
    std::unique_ptr<TileCacheSupport> _support;
    dtTileCache* _tileCache = nullptr;
    dtNavMesh* _navMesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    Vec3 _boundsMin;
    Vec3 _boundsMax;
    int _tilesX = 0;
    int _tilesZ = 0;
    int _polygonCount = 0;
    std::vector<unsigned char> _areas; // per triangle, while building
    LayerSource _source = LayerSource::Rasterised;
    std::string _bakeRefused;
    IdMap<Carved> _carved;
    // Scratch of ApplyObstacles, kept so that carving allocates nothing once warm.
    std::vector<unsigned int> _batchTiles;
    std::vector<unsigned int> _touched;
    mutable std::vector<uint32_t> _pathScratch;
    mutable std::vector<float> _cornerScratch;
};

} // namespace Engine::NavigationDetail
