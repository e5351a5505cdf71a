/*
 * Keeps finished layer sets in a list ordered by use and finds them again by comparing keys bit
 * for bit. Find compares the settings before the much larger geometry, and moves the entry it hits
 * to the front. Store adds at the front and trims from the back, so what goes first is the entry
 * unused for longest. A pointer from Find stays valid until its entry is trimmed or the list is
 * cleared.
 */
#include "engine/navigation/internal/raster_cache.h"

#include <algorithm>
#include <cstring>

namespace Engine::NavigationDetail {

namespace {

// An empty vector's data() may be null, which memcmp must not be given, so two empty vectors count
// as equal before it is called.
template <typename T> bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Compares representation, not value: 0.0f and -0.0f differ here, while a NaN matches a NaN with
// the same bits.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameKey(const NavMeshBuildSettings& a, const NavMeshBuildSettings& b) {
    return SameBits(a.agentRadius, b.agentRadius) && SameBits(a.agentHeight, b.agentHeight) &&
           SameBits(a.agentMaxClimb, b.agentMaxClimb) && SameBits(a.agentMaxSlope, b.agentMaxSlope) &&
           SameBits(a.cellSize, b.cellSize) && SameBits(a.cellHeight, b.cellHeight) &&
           a.tileSize == b.tileSize;
}

bool SameBits(const Vec3& a, const Vec3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// Field by field: the struct has padding.
bool SameSolid(const ColliderGeometry& a, const ColliderGeometry& b) {
    return a.shape == b.shape && SameBits(a.center, b.center) && SameBits(a.rotation.x, b.rotation.x) &&
           SameBits(a.rotation.y, b.rotation.y) && SameBits(a.rotation.z, b.rotation.z) &&
           SameBits(a.rotation.w, b.rotation.w) && SameBits(a.halfExtents, b.halfExtents) &&
           SameBits(a.radius, b.radius) && SameBits(a.halfSegment, b.halfSegment) && a.axis == b.axis;
}

// Everything a rasterisation reads of the geometry: which triangles block is not in the triangles.
bool SameKey(const NavGeometry& a, const NavGeometry& b) {
    return SameBits(a.vertices, b.vertices) && SameBits(a.triangles, b.triangles) &&
           a.blockingFrom == b.blockingFrom && a.blockingSolids.size() == b.blockingSolids.size() &&
           std::equal(a.blockingSolids.begin(), a.blockingSolids.end(), b.blockingSolids.begin(), SameSolid);
}

} // namespace

const RasterCache::Layers* RasterCache::Find(const NavGeometry& geometry,
                                             const NavMeshBuildSettings& settings) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (SameKey(it->settings, settings) && SameKey(it->geometry, geometry)) {
            // Relinks the node without copying it, so the layers keep their address.
            _entries.splice(_entries.begin(), _entries, it);
            return &_entries.front().layers;
        }
    }
    return nullptr;
}

// Does not look for an equal key already stored; Build calls it after Find has missed.
void RasterCache::Store(const NavGeometry& geometry, const NavMeshBuildSettings& settings, Layers layers) {
    _entries.push_front({settings, geometry, std::move(layers)});
    while (_entries.size() > Capacity) {
        _entries.pop_back();
    }
}

} // namespace Engine::NavigationDetail
