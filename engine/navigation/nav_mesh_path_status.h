#pragma once

#include <cstdint>

namespace Engine {

// How far an agent's planned path goes.
enum class NavMeshPathStatus : uint8_t {
    PathComplete, // reaches the destination (or the mesh point next to it)
    PathPartial,  // ends at the reachable point nearest to an unreachable destination
    PathInvalid,  // no path: no mesh, or the agent is not on it
};

} // namespace Engine
