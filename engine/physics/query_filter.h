#pragma once

#include "engine/physics/query_trigger_interaction.h"

#include <cstdint>

namespace Engine {

// Which colliders a physics query sees: those whose node is on one of `layers`, triggers as `triggers`
// says. The default sees every layer and follows the world's queries-hit-triggers setting.
//
//   Engine::Physics::Raycast(origin, forward, hit, 5.0f, {.layers = groundLayers,
//                                                        .triggers =
//                                                        Engine::QueryTriggerInteraction::Ignore});
struct QueryFilter {
    uint32_t layers = 0xFFFFFFFFu;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
};

} // namespace Engine
