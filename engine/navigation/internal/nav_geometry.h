#pragma once

#include "engine/core/vector3.h"
#include "engine/physics/collider_geometry.h"

#include <span>
#include <vector>

namespace Engine::NavigationDetail {

// Triangles to rasterise: vertex positions (x, y, z per vertex) and index triples, each triangle wound
// so that its normal (by Recast's convention, (b - a) x (c - a)) points out of its solid.
struct NavGeometry {
    std::vector<float> vertices;
    std::vector<int> triangles;
    Vec3 boundsMin;
    Vec3 boundsMax;
    // Triangles from this index on belong to solids that block the mesh without being walked on.
    int blockingFrom = 0;
    // Those solids themselves: rasterising surfaces leaves a box hollow (ground under a wall keeps the
    // clearance up to the wall's top), so the boxes among them are filled in column by column.
    std::vector<ColliderGeometry> blockingSolids;

    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    bool Empty() const { return triangles.empty(); }
};

// The surfaces of the solids as triangles. Spheres and capsules are approximated by a coarse convex
// polyhedron; degenerate solids (zero or non-finite sizes) are skipped.
NavGeometry Triangulate(std::span<const ColliderGeometry> solids);
// The walkable solids' triangles first, then the blocking ones' (from blockingFrom).
NavGeometry Triangulate(std::span<const ColliderGeometry> walkable,
                        std::span<const ColliderGeometry> blocking);

} // namespace Engine::NavigationDetail
