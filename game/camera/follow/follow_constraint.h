#pragma once

#include "engine/content/asset.h"
#include "engine/core/vector3.h"

namespace Packages::Cam::Scripts {

// Limits a following camera's goal; a settings asset.
class FollowConstraint : public Engine::Asset {
public:
    // The goal to use, from the camera's current position (initial) and the unconstrained goal (target).
    virtual Engine::Vec3 Use(Engine::Vec3 initial, Engine::Vec3 target) const = 0;
};

} // namespace Packages::Cam::Scripts
