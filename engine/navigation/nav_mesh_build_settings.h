#pragma once

#include <string>

namespace Engine {

// How a navigation mesh is built: the agent it is made for and the resolution of the voxel grid it is
// rasterised into. Lengths in world units, angles in degrees.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;   // the mesh keeps this far from walls and carved obstacles
    float agentHeight = 2.0f;   // minimum free height above a walkable floor
    float agentMaxClimb = 0.4f; // highest step an agent walks up
    float agentMaxSlope = 45.0f;
    float cellSize = 0.25f;  // horizontal voxel size
    float cellHeight = 0.1f; // vertical voxel size
    int tileSize = 40;       // tile edge in cells; carving rebuilds whole tiles

    // The first setting that cannot build a mesh, as "field: reason", or empty when all are usable.
    std::string Problem() const;
};

} // namespace Engine
