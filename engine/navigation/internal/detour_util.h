#pragma once

#include "engine/core/vector3.h"
#include "engine/navigation/nav_mesh_area.h"

#include <DetourNavMeshQuery.h>

// Only the navigation module's own sources include this header (it pulls in Detour).
namespace Engine::NavigationDetail {

// A filter passing the polygons whose area is in the mask (area a is bit 1 << a; AllAreas passes all).
inline dtQueryFilter MakeFilter(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned int>(areaMask) & 0xFFFFu));
    filter.setExcludeFlags(0);
    return filter;
}

inline void ToFloats(const Vec3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

inline Vec3 FromFloats(const float* v) {
    return {v[0], v[1], v[2]};
}

} // namespace Engine::NavigationDetail
