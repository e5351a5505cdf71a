/*
 * Solves constant-acceleration motion for launches, sampled paths, times and heights. The public
 * functions are stateless and each asks GravityY for the current vertical gravity, so a result
 * holds only while that gravity stays the same. Inputs outside a formula's domain are caught
 * before the division or square root they would spoil.
 */
#include "game/obstacles/kinematics.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"

#include <cmath>
#include <string>

namespace Gameplay {

namespace {

// The gravity of the running scene's physics world; outside a scene, the default world's.
float GravityY() {
    if (const Engine::PhysicsWorld* world = Engine::Physics::CurrentWorld()) {
        return world->Gravity().y;
    }
    return Engine::PhysicsSettings{}.gravity.y;
}

} // namespace

LaunchData Kinematics::CalculateLaunchData(const Engine::Vec3& fromPosition,
                                           const Engine::Vec3& targetPosition, float height) {
    const float g = GravityY();
    const Engine::Vec3 delta = targetPosition - fromPosition;
    // Written as negated comparisons so that a NaN in any of the three values also fails the
    // check.
    if (!(g < 0.0f) || !(height > 0.0f) || !(delta.y <= height)) {
        Engine::Log::Error("Kinematics.CalculateLaunchData: no launch reaches the target (needs downward "
                           "gravity, a positive height and a target no higher than the apex); zero launch");
        return {};
    }
    // The flight is a rise to the apex plus a fall to the target. With g = -10, height 5 and a
    // level target, timeUp is sqrt(-10 / -10) = 1, timeDown is also 1 and total is 2.
    const float timeUp = std::sqrt(-2.0f * height / g);
    const float timeDown = std::sqrt(2.0f * (delta.y - height) / g);
    const float total = timeUp + timeDown;
    // Under downward gravity the sign of g is -1, so the vertical speed points up.
    const float sign = g >= 0.0f ? 1.0f : -1.0f;
    // Horizontal speed is constant, so it is distance over total time: 4 units in 2 seconds gives
    // 2. The vertical part for g = -10 and height 5 is sqrt(100) = 10, upwards.
    const Engine::Vec3 velocity{delta.x / total, -sign * std::sqrt(-2.0f * g * height), delta.z / total};
    return {velocity, total};
}

std::vector<Engine::Vec3> Kinematics::GetPositions(const Engine::Vec3& from, const Engine::Vec3& force,
                                                   int resolution, float time) {
    std::vector<Engine::Vec3> positions;
    if (resolution <= 0) {
        if (resolution < 0) {
            Engine::Log::Error("Kinematics.GetPositions: negative resolution " + std::to_string(resolution) +
                               "; no points");
        }
        return positions;
    }
    const float g = GravityY();
    positions.reserve(static_cast<size_t>(resolution));
    for (int i = 0; i < resolution; ++i) {
        // Both operands are cast because integer division would give 0 for every i. Resolution 4
        // and time 2 give t = 0, 0.5, 1 and 1.5.
        const float t = static_cast<float>(i) / static_cast<float>(resolution) * time;
        positions.push_back(from + force * t + Engine::Vec3{0.0f, 0.5f * g * t * t, 0.0f});
    }
    return positions;
}

float Kinematics::GetTimeByFinalVelocity(float initVelocityY, float finalVelocityY) {
    const float g = GravityY();
    if (g == 0.0f) {
        Engine::Log::Error("Kinematics.GetTimeByFinalVelocity: no gravity; time 0");
        return 0.0f;
    }
    // Going from 10 to -10 under g = -10 takes -20 / -10 = 2 seconds.
    return (finalVelocityY - initVelocityY) / g;
}

float Kinematics::GetHeightByFinalVelocity(float initPositionY, float initVelocityY, float finalVelocityY) {
    const float g = GravityY();
    if (g == 0.0f) {
        Engine::Log::Error("Kinematics.GetHeightByFinalVelocity: no gravity; the height stays");
        return initPositionY;
    }
    // Height from the change in squared speed, with no time needed: from 10 to 0 under g = -10 it
    // adds -100 / -20 = 5.
    return (finalVelocityY * finalVelocityY - initVelocityY * initVelocityY) / (2.0f * g) + initPositionY;
}

} // namespace Gameplay
