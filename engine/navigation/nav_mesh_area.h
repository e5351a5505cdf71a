#pragma once

namespace Engine {

// Area ids of mesh polygons and the masks that select them. Every walkable floor is area Walkable; the
// mask of area a is bit 1 << a.
struct NavMeshArea {
    static constexpr int Walkable = 0;
    static constexpr int AllAreas = -1;
};

} // namespace Engine
