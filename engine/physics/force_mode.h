#pragma once

#include <cstdint>

namespace Engine {

// How Rigidbody::AddForce and AddTorque read their vector.
enum class ForceMode : uint8_t {
    Force,          // continuous force in newtons, integrated over the next step (mass matters)
    Acceleration,   // continuous acceleration, integrated over the next step (mass ignored)
    Impulse,        // instant change of momentum (mass matters)
    VelocityChange, // instant change of velocity (mass ignored)
};

} // namespace Engine
