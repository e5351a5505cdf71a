#pragma once

#include "engine/content/enum_names.h"

#include <cstdint>

namespace Engine {

// Whether a physics query sees trigger colliders.
enum class QueryTriggerInteraction : uint8_t {
    UseGlobal, // follow the world's QueriesHitTriggers()
    Ignore,    // never report triggers
    Collide,   // always report triggers
};
// Content files name the value ("Ignore").
ENGINE_ENUM_NAMES(QueryTriggerInteraction, UseGlobal, Ignore, Collide)

} // namespace Engine
