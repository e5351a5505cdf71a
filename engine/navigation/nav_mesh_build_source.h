#pragma once

#include "engine/core/quat.h"
#include "engine/core/vector3.h"

#include <cstdint>

namespace Engine {

enum class NavMeshSourceShape : uint8_t { Box, Sphere, Capsule };

// One solid that the mesh is built on, in world space: the shape of a walkable collider. The build
// rasterises its surface; the floors (faces within the surface's slope limit) become walkable, the rest
// blocks.
//
// Box: halfExtents about center, turned by rotation. Sphere: radius about center. Capsule: the points
// within radius of the segment through center along axis (a unit world direction), halfSegment to each
// side.
struct NavMeshBuildSource {
    NavMeshSourceShape shape = NavMeshSourceShape::Box;
    Vec3 center;
    Quat rotation;
    Vec3 halfExtents;
    float radius = 0;
    float halfSegment = 0;
    Vec3 axis = Vec3::Up();

    // A box of full edge lengths `size`.
    static NavMeshBuildSource Box(const Vec3& center, const Vec3& size,
                                  const Quat& rotation = Quat::Identity()) {
        NavMeshBuildSource source;
        source.center = center;
        source.rotation = rotation;
        source.halfExtents = size * 0.5f;
        return source;
    }
    static NavMeshBuildSource Sphere(const Vec3& center, float radius) {
        NavMeshBuildSource source;
        source.shape = NavMeshSourceShape::Sphere;
        source.center = center;
        source.radius = radius;
        return source;
    }
    static NavMeshBuildSource Capsule(const Vec3& center, float radius, float halfSegment,
                                      const Vec3& axis = Vec3::Up()) {
        NavMeshBuildSource source;
        source.shape = NavMeshSourceShape::Capsule;
        source.center = center;
        source.radius = radius;
        source.halfSegment = halfSegment;
        source.axis = axis;
        return source;
    }
};

} // namespace Engine
