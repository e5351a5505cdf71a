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

    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    bool Empty() const { return triangles.empty(); }
};

// The surfaces of the solids as triangles. Spheres and capsules are approximated by a coarse convex
// polyhedron; degenerate solids (zero or non-finite sizes) are skipped.
NavGeometry Triangulate(std::span<const ColliderGeometry> solids);

} // namespace Engine::NavigationDetail
