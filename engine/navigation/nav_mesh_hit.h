#pragma once

#include "engine/core/mathf.h"
#include "engine/core/vector3.h"

namespace Engine {

// The result of a navigation mesh query such as NavMesh::SamplePosition.
struct NavMeshHit {
    Vec3 position;                    // the point found on the mesh (the query's source when none)
    Vec3 normal = Vec3::Up();         // up: the mesh is built from walkable floors
    float distance = Mathf::Infinity; // from the query's source to position
    int mask = 0;                     // area bit of the polygon found (1 << area), 0 when none
    bool hit = false;
};

} // namespace Engine
