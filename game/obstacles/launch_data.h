#pragma once

#include "engine/core/vector3.h"

namespace Gameplay {

// What a launch needs: the velocity to give the body and how long its flight lasts.
struct LaunchData {
    Engine::Vec3 InitialVelocity;
    float TimeToTarget = 0.0f;

    LaunchData() = default;
    LaunchData(const Engine::Vec3& initialVelocity, float timeToTarget)
        : InitialVelocity(initialVelocity), TimeToTarget(timeToTarget) {}
};

} // namespace Gameplay
