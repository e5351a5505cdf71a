#pragma once

#include "engine/content/enum_names.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Axes along which a rigid body may not move or about which it may not turn (world axes). Flags combine
// with | (FreezeRotation keeps a runner upright while contacts push it).
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

// Content files write constraints as a list of these names, e.g. ["FreezeRotation", "FreezePositionY"].
ENGINE_ENUM_NAMES(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ,
                  FreezeRotationX, FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation,
                  FreezeAll)

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
// True when every flag of `flags` is set in `constraints`.
constexpr bool HasConstraint(RigidbodyConstraints constraints, RigidbodyConstraints flags) {
    return (constraints & flags) == flags;
}

// The shortest list of named flags that makes up `constraints` (FreezeAll, FreezePosition, FreezeRotation
// where all three axes are set, single axes otherwise); empty for None.
std::vector<RigidbodyConstraints> ConstraintFlags(RigidbodyConstraints constraints);
RigidbodyConstraints CombineConstraints(const std::vector<RigidbodyConstraints>& flags);

} // namespace Engine
