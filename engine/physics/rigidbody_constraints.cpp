/*
 * Converts between a constraint bit mask and a list of named flags, with one function for each
 * direction.
 */
#include "engine/physics/rigidbody_constraints.h"

namespace Engine {

std::vector<RigidbodyConstraints> ConstraintFlags(RigidbodyConstraints constraints) {
    using C = RigidbodyConstraints;
    if (HasConstraint(constraints, C::FreezeAll)) {
        return {C::FreezeAll};
    }
    std::vector<RigidbodyConstraints> flags;
    const auto addGroup = [&](C group, std::initializer_list<C> axes) {
        if (HasConstraint(constraints, group)) {
            flags.push_back(group);
            return;
        }
        // Reached only when the group is incomplete: the X and Z position bits give
        // {FreezePositionX, FreezePositionZ}, while all three would have given FreezePosition
        // alone.
        for (C axis : axes) {
            if (HasConstraint(constraints, axis)) {
                flags.push_back(axis);
            }
        }
    };
    addGroup(C::FreezePosition, {C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ});
    addGroup(C::FreezeRotation, {C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ});
    return flags;
}

RigidbodyConstraints CombineConstraints(const std::vector<RigidbodyConstraints>& flags) {
    RigidbodyConstraints combined = RigidbodyConstraints::None;
    for (RigidbodyConstraints flag : flags) {
        combined = combined | flag;
    }
    // Drops bits outside the six axis flags, such as bit 0, which no named flag could express.
    return combined & RigidbodyConstraints::FreezeAll;
}

} // namespace Engine
