#pragma once

#include "engine/core/vector3.h"
#include "game/obstacles/launch_data.h"

#include <vector>

namespace Gameplay {

// Projectile motion under the physics gravity; only its vertical component g is used (negative when
// gravity points down). Each formula has a domain where it means something; outside it the result is the
// neutral one named below (zero, empty, no change) with a logged error, never a division by zero or a
// not-a-number that would travel on into node positions.
class Kinematics {
public:
    // The velocity that carries a body from fromPosition to targetPosition over an apex `height` above
    // fromPosition, and the flight time. Needs g < 0, height > 0 and the target no higher than the apex;
    // otherwise a zero velocity and a time of 0.
    static LaunchData CalculateLaunchData(const Engine::Vec3& fromPosition,
                                          const Engine::Vec3& targetPosition, float height);

    // `resolution` points of a flight from `from` with initial velocity `force`, point i at
    // t = i / resolution × time: the first is `from`, the last one step short of `time`. A resolution of 0
    // or less gives no points.
    static std::vector<Engine::Vec3> GetPositions(const Engine::Vec3& from, const Engine::Vec3& force,
                                                  int resolution, float time);

    // Time for the vertical speed to change from initVelocityY to finalVelocityY; 0 without gravity.
    static float GetTimeByFinalVelocity(float initVelocityY, float finalVelocityY);

    // Height reached when the vertical speed has changed from initVelocityY to finalVelocityY, starting at
    // initPositionY; initPositionY itself without gravity.
    static float GetHeightByFinalVelocity(float initPositionY, float initVelocityY, float finalVelocityY);
};

} // namespace Gameplay
