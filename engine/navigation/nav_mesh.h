#pragma once

#include "engine/core/vector3.h"
#include "engine/navigation/nav_mesh_area.h"
#include "engine/navigation/nav_mesh_hit.h"

namespace Engine {

// Queries on the navigation mesh of the scene being run (NavigationWorld::Current()). Without a
// navigation world or a mesh every query finds nothing.
class NavMesh {
public:
    static constexpr int AllAreas = NavMeshArea::AllAreas;

    // The point of the mesh nearest to source when it lies within maxDistance (straight-line), among the
    // polygons whose area is in areaMask. On failure hit.hit is false and its position is source.
    static bool SamplePosition(const Vec3& source, float maxDistance, NavMeshHit& hit,
                               int areaMask = AllAreas);
};

} // namespace Engine
