#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// An event placed on a state's clip: at a normalised time (0..1 of one pass of the clip) it calls the
// handlers registered on the animator under its handler name, passing this record (with the designer's
// optional arguments).
struct AnimationEvent {
    float time = 0.0f;
    std::string handler;
    int32_t handlerHash = 0;
    std::string stringParameter;
    int32_t intParameter = 0;
    float floatParameter = 0.0f;
};

} // namespace Engine
