/*
 * Builds rotations that only yaw by flattening an offset onto the ground plane and looking along
 * it. Both overloads share one helper and differ in what they put in place of an empty result.
 */
#include "game/utilities/quaternion_extension.h"

#include "engine/core/mathf.h"
#include "engine/scene/node.h"

#include <optional>

namespace Extensions {

namespace {

std::optional<Engine::Quat> YawTowards(Engine::Vec3 position, Engine::Vec3 targetPosition) {
    const Engine::Vec3 flat{targetPosition.x - position.x, 0.0f, targetPosition.z - position.z};
    // Squared lengths are compared, so epsilon is squared too; a target 5 units straight above
    // gives flat (0, 0, 0).
    if (flat.SqrMagnitude() < Engine::Mathf::Epsilon * Engine::Mathf::Epsilon) {
        return std::nullopt;
    }
    return Engine::Quat::LookRotation(flat, Engine::Vec3::Up());
}

} // namespace

Engine::Quat QuaternionExtension::LookAtY(Engine::Vec3 position, Engine::Vec3 targetPosition) {
    return YawTowards(position, targetPosition).value_or(Engine::Quat::Identity());
}

Engine::Quat QuaternionExtension::LookAtY(const Engine::Node& transform, const Engine::Node& target) {
    return YawTowards(transform.Position(), target.Position()).value_or(transform.Rotation());
}

} // namespace Extensions
