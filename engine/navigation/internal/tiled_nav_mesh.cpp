/*
 * Turns triangles into a tiled Detour navigation mesh, cuts obstacles out of it and answers
 * nearest-point and path queries. Build runs PrepareGrid, takes the voxel layers from a bake, the
 * cache or RasterizeAll, and passes them to FinishBuild, where the tile cache turns them into
 * polygons. ApplyObstacles compares the wanted obstacles with _carved and rebuilds just the tiles
 * a change touches. The tile cache works through the allocator, compressor and mesh process in
 * _support, so they must outlive it. Without a mesh the queries fail or fall back to a plain
 * answer.
 */
#include "engine/navigation/internal/tiled_nav_mesh.h"

#include "engine/core/log.h"
#include "engine/navigation/internal/bake_codec.h"
#include "engine/navigation/internal/detour_util.h"
#include "engine/navigation/internal/tile_cache_support.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Engine::NavigationDetail {

// Corridors of uint32_t are handed to Detour as they are, and the split into tile and polygon bits
// below counts on 32, so a Detour built with 64-bit references has to stop here.
static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "polygon references are 32 bits");

namespace {

// Makes every cell whose centre lies inside a blocking box solid and unwalkable from the box's bottom to
// its top, merging with the ground below it, so the ground under a wall leaves the mesh.
void FillBlockingBoxes(rcContext& context, const NavGeometry& geometry, const float* tileMin,
                       rcHeightfield& solid, int mergeClimb) {
    for (const ColliderGeometry& box : geometry.blockingSolids) {
        if (box.shape != ColliderShape::Box) {
            continue;
        }
        // The inverse rotation takes world vectors into the box's own frame, where the inside test
        // is a plain comparison with the half extents.
        const Quat inverse = box.rotation.Inverse();
        const Vec3 up = inverse * Vec3::Up();
        // Half the vertical size of the turned box: its half extents weighted by how far each of
        // its axes points up. Half extents (3, 1, 1) rolled 90 degrees about z give up = (±1, 0,
        // 0) and so a half height of 3.
        const float halfHeight = std::abs(up.x) * box.halfExtents.x + std::abs(up.y) * box.halfExtents.y +
                                 std::abs(up.z) * box.halfExtents.z;
        // The bottom rounds down and the top up, so the span covers the whole box. With a cell
        // height of 0.25, a box from 0.6 to 1.1 above the grid's floor gets 2.4 -> 2 and 4.4 -> 5.
        // The clamps keep both ends within what a span can store.
        const int smin =
            std::max(0, static_cast<int>(std::floor((box.center.y - halfHeight - solid.bmin[1]) / solid.ch)));
        const int smax =
            std::min(RC_SPAN_MAX_HEIGHT,
                     static_cast<int>(std::ceil((box.center.y + halfHeight - solid.bmin[1]) / solid.ch)));
        // True for a box wholly below or above the grid, whose range the clamps have emptied.
        if (smax <= smin) {
            continue;
        }
        for (int z = 0; z < solid.height; ++z) {
            for (int x = 0; x < solid.width; ++x) {
                // The sample lies at the height of the box's centre, so for a box turned only
                // about the vertical axis local.y is 0 and x and z alone decide.
                const Vec3 centre{tileMin[0] + (static_cast<float>(x) + 0.5f) * solid.cs, box.center.y,
                                  tileMin[2] + (static_cast<float>(z) + 0.5f) * solid.cs};
                const Vec3 local = inverse * (centre - box.center);
                if (std::abs(local.x) <= box.halfExtents.x && std::abs(local.z) <= box.halfExtents.z) {
                    // rcAddSpan joins overlapping spans and keeps the higher area id when their
                    // tops are at most mergeClimb cells apart, so a box that rises no more than a
                    // step above walkable ground leaves that ground's area in place.
                    rcAddSpan(&context, solid, x, z, static_cast<unsigned short>(smin),
                              static_cast<unsigned short>(smax), RC_NULL_AREA, mergeClimb);
                }
            }
        }
    }
}

// The tile cache takes at most this many obstacle requests, and queues at most this many tiles to
// rebuild, between two updates; a batch of carving changes stays within both.
constexpr int kMaxRequestsPerBatch = 64;
// One change touches at most 2 * DT_MAX_TOUCHED_TILES tiles, those of the obstacle's old place and
// of its new one, so it fits into a freshly emptied batch.
constexpr int kMaxTilesPerBatch = 64;
// Room for obstacles beyond those present at the build (trees of later copies, moving bodies).
constexpr int kMinObstacleCapacity = 1024;
// Search nodes of the query: enough for paths across a long level with many carved trees.
constexpr int kQueryNodes = 4096;
// Polygon ids need this many bits per tile; the rest of the 22 bits left beside the salt go to tiles.
constexpr int kMinPolygonBits = 10;
// Detour's dtNavMesh refuses to start with fewer than 10 salt bits in a 32-bit reference, which
// leaves these 22 to share between tile and polygon.
constexpr int kReferenceBits = 22;
// Contour simplification tolerance in cells, as Recast's samples use.
constexpr float kMaxSimplificationError = 1.3f;
// Voxel heights are anchored so that floors lying on a multiple of the cell height come out on that
// height (plus this fraction of a cell) instead of a whole cell above it after rounding.
constexpr float kHeightAnchor = 0.01f;
// Coordinates beyond this are treated as not on any mesh (keeps Detour's tile arithmetic in range).
constexpr float kMaxCoordinate = 1.0e7f;

// With this and the two deleters below, std::unique_ptr gives Recast's objects back through
// Recast's own functions, so an early return in RasterizeTile frees what was built up to then.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* field) const { rcFreeHeightField(field); }
};
struct CompactHeightfieldDeleter {
    void operator()(rcCompactHeightfield* field) const { rcFreeCompactHeightfield(field); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* layers) const { rcFreeHeightfieldLayerSet(layers); }
};

// Vertical cylinder or yaw-rotated box as the tile cache stores it: grown by the agent radius, so the
// mesh keeps the same clearance from obstacles as from walls, and reaching down by the step height, so
// an obstacle resting on or slightly above a floor cuts it.
struct CacheObstacle {
    // Decides which fields are filled and which tile cache call ApplyObstacles makes; the bounds
    // are filled for both kinds.
    bool cylinder = true;
    float base[3]{};        // cylinder: centre of the bottom disc
    float radius = 0;       // cylinder
    float height = 0;       // cylinder
    float center[3]{};      // box
    float halfExtents[3]{}; // box
    float yaw = 0;          // box
    float boundsMin[3]{};
    float boundsMax[3]{};
};

CacheObstacle ToCacheObstacle(const CarveShape& shape, const NavMeshBuildSettings& settings) {
    CacheObstacle out;
    const float climb = settings.agentMaxClimb;
    if (shape.kind == CarveShape::Kind::Cylinder) {
        out.cylinder = true;
        // The added step height goes below the shape and the top stays put. Radius 0.5, half
        // height 1 and centre y 1, with agent radius 0.4 and climb 0.3, give radius 0.9, height
        // 2.3 and base y -0.3, so the top is still at 2.
        out.radius = shape.radius + settings.agentRadius;
        out.height = 2.0f * shape.halfHeight + climb;
        out.base[0] = shape.center.x;
        out.base[1] = shape.center.y - shape.halfHeight - climb;
        out.base[2] = shape.center.z;
        // The tile cache's own bounds of a cylinder.
        out.boundsMin[0] = out.base[0] - out.radius;
        out.boundsMin[1] = out.base[1];
        out.boundsMin[2] = out.base[2] - out.radius;
        out.boundsMax[0] = out.base[0] + out.radius;
        out.boundsMax[1] = out.base[1] + out.height;
        out.boundsMax[2] = out.base[2] + out.radius;
    } else {
        out.cylinder = false;
        out.center[0] = shape.center.x;
        // A box is stored by its centre, so half the climb lowers the centre and the other half
        // enlarges the half height. Centre y 1 and half height 1 with climb 0.3 become 0.85 and
        // 1.15: the bottom drops from 0 to -0.3 and the top stays at 2.
        out.center[1] = shape.center.y - 0.5f * climb;
        out.center[2] = shape.center.z;
        out.halfExtents[0] = shape.halfExtents.x + settings.agentRadius;
        out.halfExtents[1] = shape.halfExtents.y + 0.5f * climb;
        out.halfExtents[2] = shape.halfExtents.z + settings.agentRadius;
        out.yaw = shape.yawRadians;
        // The tile cache's own bounds of a turned box (its circumscribed square, as Detour computes it).
        const float reach = 1.41f * std::max(out.halfExtents[0], out.halfExtents[2]);
        // ApplyObstacles looks up tiles with these bounds to foresee which ones the tile cache
        // will queue, so they have to follow Detour's own formula. Grown half extents of 2 and 1
        // give a reach of 2.82 in x and z, whatever the yaw.
        out.boundsMin[0] = out.center[0] - reach;
        out.boundsMin[1] = out.center[1] - out.halfExtents[1];
        out.boundsMin[2] = out.center[2] - reach;
        out.boundsMax[0] = out.center[0] + reach;
        out.boundsMax[1] = out.center[1] + out.halfExtents[1];
        out.boundsMax[2] = out.center[2] + reach;
    }
    return out;
}

// Smallest number of bits that can tell value things apart: 1 gives 0, 5 gives 3, 64 gives 6. The
// value must not exceed 2^31, or the shift would run past the width of the type.
int CeilLog2(unsigned int value) {
    int bits = 0;
    while ((1u << bits) < value) {
        ++bits;
    }
    return bits;
}

// A NaN fails these comparisons as well, so non-finite vectors count as out of range.
bool InRange(const Vec3& v) {
    return std::abs(v.x) <= kMaxCoordinate && std::abs(v.y) <= kMaxCoordinate &&
           std::abs(v.z) <= kMaxCoordinate;
}

// Collects, over every polygon a box query touches, the one whose closest point is nearest.
class NearestPolygon final : public dtPolyQuery {
public:
    // Keeps a reference and a pointer, not copies, so the query and the three floats of the centre
    // must live as long as this object.
    NearestPolygon(const dtNavMeshQuery& query, const float* center) : _query(query), _center(center) {}

    // Detour hands over the polygons in batches and may call this several times for one query, so
    // the best result so far is kept in the members.
    void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(_query.closestPointOnPoly(refs[i], _center, closest, nullptr))) {
                continue;
            }
            const float distance = dtVdistSqr(_center, closest);
            // On a tie the polygon seen first stays; the infinite starting distance lets the first
            // finite one in.
            if (distance < _bestDistance) {
                _bestDistance = distance;
                _best = refs[i];
                dtVcopy(_bestPoint, closest);
            }
        }
    }

    // 0, which is no valid Detour reference, means that no polygon was found; BestPoint has a
    // meaning only when this is not 0.
    dtPolyRef Best() const { return _best; }
    Vec3 BestPoint() const { return {_bestPoint[0], _bestPoint[1], _bestPoint[2]}; }

private:
    const dtNavMeshQuery& _query;
    const float* _center;
    float _bestDistance = std::numeric_limits<float>::infinity();
    dtPolyRef _best = 0;
    float _bestPoint[3]{};
};

} // namespace

// One compressed voxel layer of a tile, before the tile cache takes it.
struct LayerBlob {
    // Allocated with Detour's allocator and to be freed with dtFree until addTile accepts it.
    // Copying the struct copies the pointer, so one holder alone may free it.
    unsigned char* data = nullptr;
    int size = 0;
};

TiledNavMesh::TiledNavMesh() = default;

TiledNavMesh::~TiledNavMesh() {
    Release();
}

// Frees users before what they point to: the query refers to the mesh, and the tile cache to the
// objects in _support. Detour's free functions accept null, so this may run on a mesh that is
// empty or half set up. The grid bounds and the settings stay as they were.
void TiledNavMesh::Release() {
    dtFreeNavMeshQuery(_query);
    _query = nullptr;
    dtFreeTileCache(_tileCache);
    _tileCache = nullptr;
    dtFreeNavMesh(_navMesh);
    _navMesh = nullptr;
    _support.reset();
    _carved.clear();
    _polygonCount = 0;
    _tilesX = _tilesZ = 0;
}

// Detour keeps a fixed array of slots, and a slot in use has a header. What is counted is layers,
// not grid cells: a cell with a bridge over ground can add two.
int TiledNavMesh::TileCount() const {
    if (!_navMesh) {
        return 0;
    }
    const dtNavMesh& mesh = *_navMesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) {
            ++count;
        }
    }
    return count;
}

bool TiledNavMesh::Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                         std::span<const ObstacleState> obstacles, std::vector<uint64_t>& rejected,
                         std::string& error, RasterCache* cache, const BakedLayers* bake) {
    // The old mesh goes first, so a build that fails leaves no mesh instead of the previous one.
    Release();
    _settings = settings;
    _source = LayerSource::Rasterised;
    _bakeRefused.clear();
    // No geometry is a success without a mesh: _query stays null, and the queries then fail or
    // fall back.
    if (geometry.Empty()) {
        return true;
    }
    std::vector<LayerBlob> layers;
    // Frees the layers while they still belong to this build; after clear() a second call does
    // nothing.
    const auto freeLayers = [&layers] {
        for (LayerBlob& blob : layers) {
            dtFree(blob.data);
        }
        layers.clear();
    };
    // Has to come before the layers are chosen: it sets the tile counts that FitsGrid checks, and
    // the triangle areas and the compressor that rasterising needs.
    if (!PrepareGrid(geometry, settings, error)) {
        return false;
    }
    // Gives the build its own copy of stored layers. The tile cache frees its tiles with dtFree,
    // so it can't be handed memory that belongs to a vector in the raster cache or in the bake.
    const auto copyLayers = [&](const RasterCache::Layers& stored) {
        for (const std::vector<unsigned char>& bytes : stored) {
            LayerBlob blob;
            blob.data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
            if (blob.data == nullptr) {
                freeLayers();
                error = "a tile could not be rasterised (out of memory)";
                return false;
            }
            std::memcpy(blob.data, bytes.data(), bytes.size());
            blob.size = static_cast<int>(bytes.size());
            layers.push_back(blob);
        }
        return true;
    };
    RasterCache::Layers baked;
    // A bake that can't be used is no error: the reason goes into _bakeRefused and the build goes
    // on with the cache or with rasterising. The key is compared first, so a bake of other
    // geometry costs no decoding.
    if (bake != nullptr) {
        if (bake->key != RasterKey(geometry, settings)) {
            _bakeRefused = "it was made from other geometry or settings";
        } else if (std::string problem;
                   !DecodeLayers(bake->layers, baked, problem) || !FitsGrid(baked, problem)) {
            _bakeRefused = problem;
        } else {
            _source = LayerSource::Baked;
        }
    }
    if (_source == LayerSource::Baked) {
        if (!copyLayers(baked)) {
            return false;
        }
    } else if (const RasterCache::Layers* stored =
                   cache != nullptr ? cache->Find(geometry, settings) : nullptr) {
        _source = LayerSource::Remembered;
        if (!copyLayers(*stored)) {
            return false;
        }
    } else {
        if (!RasterizeAll(geometry, layers)) {
            freeLayers();
            error = "a tile could not be rasterised (out of memory)";
            return false;
        }
        // Copied before FinishBuild, which gives the blobs away. The layers hold no obstacles yet,
        // so the stored set serves a later build whatever is carved there.
        if (cache != nullptr) {
            RasterCache::Layers copies;
            copies.reserve(layers.size());
            for (const LayerBlob& blob : layers) {
                copies.emplace_back(blob.data, blob.data + blob.size);
            }
            cache->Store(geometry, settings, std::move(copies));
        }
    }
    return FinishBuild(layers, freeLayers, obstacles, rejected, error);
}

// Makes the layers without a mesh, using a temporary object for the grid and the compressor. They
// come from the same two steps as in Build, with no obstacles cut out.
bool TiledNavMesh::Rasterize(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                             RasterCache::Layers& out, std::string& error) {
    out.clear();
    if (geometry.Empty()) {
        return true;
    }
    TiledNavMesh mesh;
    mesh._settings = settings;
    if (!mesh.PrepareGrid(geometry, settings, error)) {
        return false;
    }
    std::vector<LayerBlob> layers;
    const bool rasterised = mesh.RasterizeAll(geometry, layers);
    // Runs after a failure too, since the tiles finished before it have left blobs that need
    // freeing.
    for (LayerBlob& blob : layers) {
        out.emplace_back(blob.data, blob.data + blob.size);
        dtFree(blob.data);
    }
    if (!rasterised) {
        out.clear();
        error = "a tile could not be rasterised (out of memory)";
        return false;
    }
    return true;
}

bool TiledNavMesh::FitsGrid(const RasterCache::Layers& layers, std::string& problem) const {
    for (size_t i = 0; i < layers.size(); ++i) {
        dtTileCacheLayerHeader header;
        // Copied out because a byte buffer promises no alignment for the header struct. A layer
        // must be at least as long as the header.
        std::memcpy(&header, layers[i].data(), sizeof header);
        // In the tile cache ty counts along world z, hence the check against _tilesZ. Layers are
        // stored at the full tile size, so a different width or height belongs to another grid.
        if (header.tx < 0 || header.tx >= _tilesX || header.ty < 0 || header.ty >= _tilesZ ||
            header.tlayer < 0 || header.width != _settings.tileSize || header.height != _settings.tileSize) {
            problem = "layer " + std::to_string(i) + " lies outside this mesh's tiles";
            return false;
        }
    }
    return true;
}

bool TiledNavMesh::PrepareGrid(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                               std::string& error) {
    const float cs = settings.cellSize;
    const float ch = settings.cellHeight;
    _boundsMin = geometry.boundsMin;
    _boundsMax = geometry.boundsMax;
    if (!InRange(_boundsMin) || !InRange(_boundsMax)) {
        error = "the walkable geometry lies too far from the origin";
        return false;
    }
    // Puts the grid's floor a little less than one cell below the lowest point. With a cell height
    // of 0.2 and a lowest y of 0 it is -0.2 + 0.002 = -0.198; a floor at 0 is then 0.99 cells up,
    // rounds to 1 and comes out at 0.002.
    _boundsMin.y = (std::floor(_boundsMin.y / ch) - 1.0f) * ch + kHeightAnchor * ch;
    _boundsMax.y += ch;
    // Recast stores span heights in a limited number of bits, and RC_SPAN_MAX_HEIGHT, 8191, is the
    // largest that fits. A cell height of 0.2 thus allows about 1638 units from bottom to top.
    if ((_boundsMax.y - _boundsMin.y) / ch >= static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
        error = "the walkable geometry is too tall for cellHeight " + std::to_string(ch);
        return false;
    }
    // Counted in double, so a huge level with tiny cells reaches the limit check below before a
    // conversion to int could overflow. Geometry with no width still gets one tile.
    const double cellsX = std::ceil(double(_boundsMax.x - _boundsMin.x) / cs);
    const double cellsZ = std::ceil(double(_boundsMax.z - _boundsMin.z) / cs);
    const int tileSize = settings.tileSize;
    const double tilesX = std::max(1.0, std::ceil(cellsX / tileSize));
    const double tilesZ = std::max(1.0, std::ceil(cellsZ / tileSize));
    // The limit is 2^(22 - 10) = 4096 grid tiles, tested before the costly rasterising.
    // FinishBuild tests again with the number of layers, which can be higher because a tile may
    // have several.
    if (tilesX * tilesZ > double(1 << (kReferenceBits - kMinPolygonBits))) {
        error = "the walkable geometry needs " + std::to_string(static_cast<long long>(tilesX * tilesZ)) +
                " tiles; raise tileSize or cellSize";
        return false;
    }
    _tilesX = static_cast<int>(tilesX);
    _tilesZ = static_cast<int>(tilesZ);
    // The grid covers whole tiles, so tile bounds and the tile cache's origin agree.
    _boundsMax.x = _boundsMin.x + static_cast<float>(_tilesX * tileSize) * cs;
    // 250 cells across with a tileSize of 48 need 6 tiles, so the upper bound moves out to 288
    // cells.
    _boundsMax.z = _boundsMin.z + static_cast<float>(_tilesZ * tileSize) * cs;

    _support = std::make_unique<TileCacheSupport>();

    rcContext context(false);
    std::vector<unsigned char>& areas = _areas;
    // Starts as 0, Recast's null area, because rcMarkWalkableTriangles sets the triangles that are
    // flat enough and leaves the others alone.
    areas.assign(static_cast<size_t>(geometry.TriangleCount()), 0);
    rcMarkWalkableTriangles(&context, settings.agentMaxSlope, geometry.vertices.data(),
                            geometry.VertexCount(), geometry.triangles.data(), geometry.TriangleCount(),
                            areas.data());
    // Blocking solids take up the space above the ground they stand on, but their tops are never walked.
    for (int t = std::max(0, geometry.blockingFrom); t < geometry.TriangleCount(); ++t) {
        // Has to follow the slope test, which marks a flat top as walkable.
        areas[static_cast<size_t>(t)] = RC_NULL_AREA;
    }

    return true;
}

// Goes row by row along z. On failure the layers made so far stay in the vector, and the caller
// has to free them.
bool TiledNavMesh::RasterizeAll(const NavGeometry& geometry, std::vector<LayerBlob>& layers) {
    for (int tz = 0; tz < _tilesZ; ++tz) {
        for (int tx = 0; tx < _tilesX; ++tx) {
            if (!RasterizeTile(tx, tz, geometry, _areas, layers)) {
                return false;
            }
        }
    }
    return true;
}

// Expects the grid from PrepareGrid and takes over the layers: on return the vector is empty, the
// blobs being either freed or owned by the tile cache. freeLayers must work on the same vector as
// layers.
bool TiledNavMesh::FinishBuild(std::vector<LayerBlob>& layers, const std::function<void()>& freeLayers,
                               std::span<const ObstacleState> obstacles, std::vector<uint64_t>& rejected,
                               std::string& error) {
    const float cs = _settings.cellSize;
    const float ch = _settings.cellHeight;
    const int tileSize = _settings.tileSize;
    const NavMeshBuildSettings& settings = _settings;
    if (layers.empty()) {
        freeLayers();
        return true; // nothing walkable: an empty mesh
    }

    // Splits the 22 bits by the number of layers: 100 layers take 7 bits, room for 128 tiles, and
    // leave 15 bits, or 32768 polygons per tile. More than 4096 layers would leave fewer than 10
    // and are refused.
    const int tileBits = std::max(1, CeilLog2(static_cast<unsigned int>(layers.size())));
    const int polygonBits = kReferenceBits - tileBits;
    if (polygonBits < kMinPolygonBits) {
        freeLayers();
        error = "the walkable geometry needs " + std::to_string(layers.size()) +
                " tile layers; raise tileSize or cellSize";
        return false;
    }

    dtTileCacheParams cacheParams{};
    cacheParams.orig[0] = _boundsMin.x;
    cacheParams.orig[1] = _boundsMin.y;
    cacheParams.orig[2] = _boundsMin.z;
    cacheParams.cs = cs;
    cacheParams.ch = ch;
    cacheParams.width = tileSize;
    cacheParams.height = tileSize;
    cacheParams.walkableHeight = settings.agentHeight;
    cacheParams.walkableRadius = settings.agentRadius;
    cacheParams.walkableClimb = settings.agentMaxClimb;
    cacheParams.maxSimplificationError = kMaxSimplificationError;
    cacheParams.maxTiles = 1 << tileBits;
    // Twice the obstacles given now, but at least the minimum: 100 obstacles give 1024 slots, 600
    // give 1200.
    cacheParams.maxObstacles = std::max(kMinObstacleCapacity, 2 * static_cast<int>(obstacles.size()));

    dtNavMeshParams meshParams{};
    meshParams.orig[0] = _boundsMin.x;
    meshParams.orig[1] = _boundsMin.y;
    meshParams.orig[2] = _boundsMin.z;
    // The same world size as a tile of the tile cache, width times cell size; otherwise a tile
    // built by the cache would not lie where the mesh looks for its coordinates.
    meshParams.tileWidth = static_cast<float>(tileSize) * cs;
    meshParams.tileHeight = static_cast<float>(tileSize) * cs;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << polygonBits;

    _tileCache = dtAllocTileCache();
    _navMesh = dtAllocNavMesh();
    _query = dtAllocNavMeshQuery();
    // The tests run from left to right and stop at the first failure, so init is called on objects
    // that exist, and the query is set up on a mesh that is already initialised.
    if (!_tileCache || !_navMesh || !_query ||
        dtStatusFailed(_tileCache->init(&cacheParams, &_support->allocator, &_support->compressor,
                                        &_support->meshProcess)) ||
        dtStatusFailed(_navMesh->init(&meshParams)) || dtStatusFailed(_query->init(_navMesh, kQueryNodes))) {
        freeLayers();
        Release();
        error = "the navigation mesh could not be set up (out of memory)";
        return false;
    }

    for (size_t i = 0; i < layers.size(); ++i) {
        if (dtStatusFailed(
                _tileCache->addTile(layers[i].data, layers[i].size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            // The layers before i already belong to the tile cache and are freed by Release, so
            // they leave the vector first to avoid a double free. Should layer 3 fail, 0 to 2 are
            // dropped here, and freeLayers frees 3 and those after it.
            layers.erase(layers.begin(), layers.begin() + static_cast<std::ptrdiff_t>(i));
            freeLayers();
            Release();
            error = "a tile layer could not be stored";
            return false;
        }
    }
    layers.clear(); // owned by the tile cache now

    // Carving first builds the tiles the obstacles touch; the rest are built once afterwards.
    ApplyObstacles(obstacles, rejected);
    for (int i = 0; i < _tileCache->getTileCount(); ++i) {
        const dtCompressedTile* tile = _tileCache->getTile(i);
        // Passes over unused slots and over tiles the carving above has already put into the mesh.
        if (!tile->header || _navMesh->getTileAt(tile->header->tx, tile->header->ty, tile->header->tlayer)) {
            continue;
        }
        // A tile that can't be built is logged and left as a hole; the remaining tiles are still
        // built and the build succeeds.
        if (dtStatusFailed(_tileCache->buildNavMeshTile(_tileCache->getTileRef(tile), _navMesh))) {
            Log::Error("navigation: a mesh tile could not be built");
        }
    }
    CountPolygons();
    return true;
}

bool TiledNavMesh::RasterizeTile(int tileX, int tileZ, const NavGeometry& geometry,
                                 const std::vector<unsigned char>& areas, std::vector<LayerBlob>& layers) {
    const NavMeshBuildSettings& s = _settings;
    const float cs = s.cellSize;
    const float ch = s.cellHeight;
    // Rounded towards more clearance: height and radius up, climb down. With cells 0.3 wide and
    // 0.2 high, height 1.7 gives 8.5 -> 9, climb 0.5 gives 2.5 -> 2 and radius 0.4 gives 1.33 ->
    // 2.
    const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / ch));
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    // The tile is rasterised with a margin of its neighbours' geometry, so that a wall just
    // outside still pushes the walkable area back inside and adjoining tiles agree at their edge.
    // A radius of 2 cells gives a border of 5, and a tileSize of 48 then a field of 58.
    const int border = walkableRadius + 3;
    const int size = s.tileSize + 2 * border;
    const float tileWorld = static_cast<float>(s.tileSize) * cs;

    float tileMin[3] = {
        _boundsMin.x + static_cast<float>(tileX) * tileWorld - static_cast<float>(border) * cs, _boundsMin.y,
        _boundsMin.z + static_cast<float>(tileZ) * tileWorld - static_cast<float>(border) * cs};
    float tileMax[3] = {tileMin[0] + static_cast<float>(size) * cs, _boundsMax.y,
                        tileMin[2] + static_cast<float>(size) * cs};

    // The triangles whose footprint reaches this tile (with its border).
    std::vector<int> triangles;
    // Runs parallel to triangles: one area for each index triple.
    std::vector<unsigned char> triangleAreas;
    const float* v = geometry.vertices.data();
    for (int t = 0; t < geometry.TriangleCount(); ++t) {
        const int* tri = &geometry.triangles[static_cast<size_t>(t) * 3];
        float lowX = v[tri[0] * 3], highX = lowX, lowZ = v[tri[0] * 3 + 2], highZ = lowZ;
        for (int k = 1; k < 3; ++k) {
            lowX = std::min(lowX, v[tri[k] * 3]);
            highX = std::max(highX, v[tri[k] * 3]);
            lowZ = std::min(lowZ, v[tri[k] * 3 + 2]);
            highZ = std::max(highZ, v[tri[k] * 3 + 2]);
        }
        // Compares bounding rectangles in x and z, so some triangles that miss the tile get
        // through; the rasteriser clips those away.
        if (highX < tileMin[0] || lowX > tileMax[0] || highZ < tileMin[2] || lowZ > tileMax[2]) {
            continue;
        }
        triangles.insert(triangles.end(), tri, tri + 3);
        triangleAreas.push_back(areas[static_cast<size_t>(t)]);
    }
    // Nothing over this tile is a success without layers, not a failure.
    if (triangles.empty()) {
        return true;
    }

    rcContext context(false);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, size, size, tileMin, tileMax, cs, ch)) {
        return false;
    }
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(), geometry.VertexCount(), triangles.data(),
                              triangleAreas.data(), static_cast<int>(triangleAreas.size()), *solid,
                              walkableClimb)) {
        return false;
    }
    // Comes after the triangles, because the boxes merge with the ground already there, and before
    // the filters, which have to see the filled columns. Of the filters the first can make spans
    // walkable and the next two only take that away, so it has to lead.
    FillBlockingBoxes(context, geometry, tileMin, *solid, walkableClimb);
    rcFilterLowHangingWalkableObstacles(&context, walkableClimb, *solid);
    rcFilterLedgeSpans(&context, walkableHeight, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactHeightfieldDeleter> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, walkableHeight, walkableClimb, *solid, *compact)) {
        return false;
    }
    // The compact field holds what the remaining steps read, so the larger one goes now to keep
    // peak memory down.
    solid.reset();
    // Shrinks the walkable area by the agent's radius, so a path may treat the agent as a point.
    if (!rcErodeWalkableArea(&context, walkableRadius, *compact)) {
        return false;
    }
    std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> layerSet(rcAllocHeightfieldLayerSet());
    if (!layerSet || !rcBuildHeightfieldLayers(&context, *compact, border, walkableHeight, *layerSet)) {
        return false;
    }

    // A layer is a sheet without overlaps. Ground with a bridge above it gives two, which share tx
    // and ty and differ in tlayer.
    for (int i = 0; i < layerSet->nlayers; ++i) {
        const rcHeightfieldLayer& layer = layerSet->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tileX;
        header.ty = tileZ;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // The header keeps the sizes and cell limits in 8 bits, so tileSize can be at most 255.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        LayerBlob blob;
        if (dtStatusFailed(dtBuildTileCacheLayer(&_support->compressor, &header, layer.heights, layer.areas,
                                                 layer.cons, &blob.data, &blob.size))) {
            return false;
        }
        layers.push_back(blob);
    }
    return true;
}

// Adds nothing for reference 0, which marks an obstacle that was over no tile. The tile cache
// fills the touched list when an update processes the obstacle; ApplyObstacles drains before it
// returns, so the list is ready for obstacles of earlier calls.
void TiledNavMesh::TouchedTilesOfCarved(uint32_t reference, std::vector<unsigned int>& out) const {
    const dtTileCacheObstacle* obstacle = _tileCache->getObstacleByRef(reference);
    if (!obstacle) {
        return;
    }
    out.insert(out.end(), obstacle->touched, obstacle->touched + obstacle->ntouched);
}

// Brings the carved obstacles in line with the given states and returns whether tiles were
// rebuilt. An entry without a shape removes its obstacle, one with a changed shape is removed and
// added again, and ids not in the span stay as they are.
bool TiledNavMesh::ApplyObstacles(std::span<const ObstacleState> obstacles, std::vector<uint64_t>& rejected) {
    if (!_tileCache) {
        return false;
    }
    bool rebuilt = false;
    std::vector<unsigned int>& batchTiles = _batchTiles;
    std::vector<unsigned int>& touched = _touched;
    batchTiles.clear();
    batchTiles.reserve(kMaxTilesPerBatch + 2 * DT_MAX_TOUCHED_TILES);
    int requests = 0;
    // Has the queued requests processed and starts an empty batch; with no requests it leaves the
    // mesh alone.
    const auto drain = [&] {
        if (requests > 0) {
            DrainTileCache();
            rebuilt = true;
        }
        batchTiles.clear();
        requests = 0;
    };

    for (const ObstacleState& wanted : obstacles) {
        auto carved = _carved.find(wanted.id);
        const bool remove =
            carved != _carved.end() && (!wanted.shape || carved->second.shape != *wanted.shape);
        const bool add = wanted.shape && (carved == _carved.end() || remove);
        if (!remove && !add) {
            continue;
        }
        CacheObstacle cacheObstacle;
        touched.clear();
        if (remove) {
            TouchedTilesOfCarved(carved->second.reference, touched);
        }
        int addedTiles = 0;
        if (add) {
            cacheObstacle = ToCacheObstacle(*wanted.shape, _settings);
            unsigned int found[DT_MAX_TOUCHED_TILES];
            _tileCache->queryTiles(cacheObstacle.boundsMin, cacheObstacle.boundsMax, found, &addedTiles,
                                   DT_MAX_TOUCHED_TILES);
            touched.insert(touched.end(), found, found + addedTiles);
        }
        const bool addsToCache = addedTiles > 0;
        // Slots this change takes in the request queue: 2 for an obstacle that moves from tiles to
        // tiles, 1 for a plain add or remove, 0 if it was over no tile and still is.
        const int need = (remove && carved->second.reference ? 1 : 0) + (addsToCache ? 1 : 0);

        // Counts the batch's tiles as if this change had joined it. With 60 tiles queued, a change
        // touching 6, of which 3 are queued already, makes 63 and fits; with 5 new ones it makes
        // 65, and the batch is drained first.
        size_t unionSize = batchTiles.size();
        for (unsigned int tile : touched) {
            if (std::find(batchTiles.begin(), batchTiles.end(), tile) == batchTiles.end()) {
                ++unionSize;
            }
        }
        if (requests > 0 && (requests + need > kMaxRequestsPerBatch || unionSize > kMaxTilesPerBatch)) {
            drain();
        }
        // Searches again instead of reusing the count above, because a drain in between has
        // emptied the batch.
        for (unsigned int tile : touched) {
            if (std::find(batchTiles.begin(), batchTiles.end(), tile) == batchTiles.end()) {
                batchTiles.push_back(tile);
            }
        }

        if (remove) {
            if (carved->second.reference) {
                _tileCache->removeObstacle(carved->second.reference);
                ++requests;
            }
            // Invalidates the iterator, so it comes after the last use of carved.
            _carved.erase(carved);
        }
        if (!add) {
            continue;
        }
        // An obstacle over no tile is only remembered: the tile cache would never finish processing it,
        // and removing it later would leak its slot.
        dtObstacleRef reference = 0;
        if (addsToCache) {
            const dtStatus status =
                cacheObstacle.cylinder
                    ? _tileCache->addObstacle(cacheObstacle.base, cacheObstacle.radius, cacheObstacle.height,
                                              &reference)
                    : _tileCache->addBoxObstacle(cacheObstacle.center, cacheObstacle.halfExtents,
                                                 cacheObstacle.yaw, &reference);
            // The id is reported and not entered in _carved, so a later call with the same state
            // tries again. The old shape, if there was one, is still removed.
            if (dtStatusFailed(status)) {
                rejected.push_back(wanted.id);
                continue;
            }
            ++requests;
        }
        _carved[wanted.id] = Carved{reference, *wanted.shape};
    }
    // Handles the last batch, so no request is left queued when this returns.
    drain();
    if (rebuilt) {
        CountPolygons();
    }
    return rebuilt;
}

void TiledNavMesh::DrainTileCache() {
    // Each update rebuilds one queued tile; a batch queues at most kMaxTilesPerBatch of them.
    bool reported = false;
    // The limit keeps a tile cache that never reports being up to date from looping forever. With
    // Detour's 8 touched tiles per obstacle it is 64 + 16 + 4 = 84 updates.
    for (int guard = 0; guard < kMaxTilesPerBatch + 2 * DT_MAX_TOUCHED_TILES + 4; ++guard) {
        bool upToDate = false;
        const dtStatus status = _tileCache->update(0.0f, _navMesh, &upToDate);
        // Logged once per drain, however many tiles fail; the loop goes on so that the others are
        // still rebuilt.
        if (dtStatusFailed(status) && !reported) {
            Log::Error("navigation: a mesh tile could not be rebuilt after carving");
            reported = true;
        }
        if (upToDate) {
            return;
        }
    }
}

void TiledNavMesh::CountPolygons() {
    _polygonCount = 0;
    const dtNavMesh& mesh = *_navMesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) {
            _polygonCount += tile->header->polyCount;
        }
    }
}

bool TiledNavMesh::FindNearest(const Vec3& center, const Vec3& halfExtents, int areaMask,
                               MeshPoint& out) const {
    // Written as a negated >= so that NaN half extents are refused along with negative ones.
    if (!_query || !InRange(center) || !(halfExtents.x >= 0 && halfExtents.y >= 0 && halfExtents.z >= 0)) {
        return false;
    }
    // Only the part of the box over the mesh can hold polygons; clamping keeps huge boxes cheap.
    const Vec3 low = Vec3::Max(center - halfExtents, _boundsMin);
    // On a mesh from 0 to 100 in x, a centre of 50 with half extent 1000000 becomes the box 0 to
    // 100. A box that misses the mesh ends up with low above high and is turned away below.
    const Vec3 high = Vec3::Min(center + halfExtents, _boundsMax);
    if (low.x > high.x || low.y > high.y || low.z > high.z) {
        return false;
    }
    const Vec3 boxCenter = (low + high) * 0.5f;
    const Vec3 boxHalf = (high - low) * 0.5f;
    const dtQueryFilter filter = MakeFilter(areaMask);
    // Distances are measured from the caller's point and not from the centre of the clamped box,
    // which can lie elsewhere.
    const float point[3] = {center.x, center.y, center.z};
    const float queryCenter[3] = {boxCenter.x, boxCenter.y, boxCenter.z};
    const float queryHalf[3] = {boxHalf.x, boxHalf.y, boxHalf.z};
    NearestPolygon nearest(*_query, point);
    if (dtStatusFailed(_query->queryPolygons(queryCenter, queryHalf, &filter, &nearest)) || !nearest.Best()) {
        return false;
    }
    out.polygon = nearest.Best();
    out.position = nearest.BestPoint();
    return true;
}

bool TiledNavMesh::FindPath(const MeshPoint& start, const MeshPoint& end, int areaMask,
                            PolygonPath& out) const {
    if (!_query) {
        return false;
    }
    _pathScratch.resize(MaxPathPolygons);
    const dtQueryFilter filter = MakeFilter(areaMask);
    float from[3], to[3];
    ToFloats(start.position, from);
    ToFloats(end.position, to);
    int count = 0;
    const dtStatus status = _query->findPath(start.polygon, end.polygon, from, to, &filter,
                                             _pathScratch.data(), &count, MaxPathPolygons);
    // A goal that can't be reached is no failure: Detour then returns the path to the polygon it
    // found nearest to the goal.
    if (dtStatusFailed(status) || count == 0) {
        return false;
    }
    // Points into _pathScratch without copying, so the result holds until the next FindPath on
    // this mesh.
    out.polygons = {_pathScratch.data(), static_cast<size_t>(count)};
    // Both tests are needed: a path cut off because the buffer is full carries no partial flag,
    // but its last polygon isn't the goal.
    out.reachesEnd = !dtStatusDetail(status, DT_PARTIAL_RESULT) &&
                     _pathScratch[static_cast<size_t>(count) - 1] == end.polygon;
    return true;
}

Vec3 TiledNavMesh::ClosestPointOnPolygon(uint32_t polygon, const Vec3& point) const {
    float in[3], out[3];
    ToFloats(point, in);
    // Without a mesh, or with a reference that is no longer valid, the point comes back unchanged.
    if (!_query || dtStatusFailed(_query->closestPointOnPoly(polygon, in, out, nullptr))) {
        return point;
    }
    return FromFloats(out);
}

float TiledNavMesh::StraightPathLength(const Vec3& start, const Vec3& end,
                                       std::span<const uint32_t> corridor) const {
    // Without a corridor, or if Detour fails below, the direct distance stands in.
    if (!_query || corridor.empty()) {
        return Vec3::Distance(start, end);
    }
    constexpr int kMaxCorners = 256;
    _cornerScratch.resize(kMaxCorners * 3);
    float from[3], to[3];
    ToFloats(start, from);
    ToFloats(end, to);
    int count = 0;
    if (dtStatusFailed(_query->findStraightPath(from, to, corridor.data(), static_cast<int>(corridor.size()),
                                                _cornerScratch.data(), nullptr, nullptr, &count,
                                                kMaxCorners)) ||
        count == 0) {
        return Vec3::Distance(start, end);
    }
    // Adds up the legs from corner to corner. From (0, 0, 0) by way of (3, 0, 0) to (3, 0, 4) that
    // is 3 + 4 = 7; a first corner equal to the start adds 0, as does the closing leg when the
    // last corner is the end.
    float length = 0;
    Vec3 at = start;
    for (int i = 0; i < count; ++i) {
        const Vec3 corner = FromFloats(&_cornerScratch[static_cast<size_t>(i) * 3]);
        length += Vec3::Distance(at, corner);
        at = corner;
    }
    // With more corners than the buffer holds, the rest is at least the straight line to the end.
    return length + Vec3::Distance(at, end);
}

// Area ids fit in an unsigned char, so -1 can't be mistaken for one.
int TiledNavMesh::AreaOf(uint32_t polygon) const {
    unsigned char area = 0;
    if (!_navMesh || dtStatusFailed(_navMesh->getPolyArea(polygon, &area))) {
        return -1;
    }
    return area;
}

bool TiledNavMesh::FindNearestAnywhere(const Vec3& center, int areaMask, MeshPoint& out) const {
    if (!InRange(center)) {
        return false;
    }
    // Half extents that reach the farther side of the mesh on each axis. With the mesh from 0 to
    // 100 and the centre at 130, max(130, -30) = 130 gives a box from 0 to 260, which FindNearest
    // then clamps to the mesh.
    const Vec3 reach = Vec3::Max(center - _boundsMin, _boundsMax - center);
    const Vec3 half{std::abs(reach.x), std::abs(reach.y), std::abs(reach.z)};
    return FindNearest(center, half, areaMask, out);
}

} // namespace Engine::NavigationDetail
