#pragma once

#include "game/camera/follow/follow_constraint.h"

namespace Packages::Cam::Scripts {

// Holds the camera still on the frozen axes: their coordinates come from the initial point.
class AxisConstraint : public FollowConstraint {
public:
    bool freezeX = false;
    bool freezeY = false;
    bool freezeZ = false;

    Engine::Vec3 Use(Engine::Vec3 initial, Engine::Vec3 target) const override;

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Packages::Cam::Scripts
