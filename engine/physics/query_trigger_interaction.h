#pragma once

#include <cstdint>

namespace Engine {

// Whether a physics query sees trigger colliders.
enum class QueryTriggerInteraction : uint8_t {
    UseGlobal, // follow the world's QueriesHitTriggers()
    Ignore,    // never report triggers
    Collide,   // always report triggers
};

} // namespace Engine
