#pragma once

#include "engine/core/quat.h"
#include "engine/core/vector3.h"

namespace Engine {
class Node;
}

namespace Extensions {

// Yaw-only facing: turn about the vertical axis towards a target, never pitching or rolling.
class QuaternionExtension {
public:
    QuaternionExtension() = delete;

    // The rotation about world up whose yaw is that of the direction targetPosition - position. With no
    // horizontal direction (the target straight above, below or on the position) there is no yaw to take
    // and no current rotation to keep: identity.
    static Engine::Quat LookAtY(Engine::Vec3 position, Engine::Vec3 targetPosition);
    // The same between the two nodes' world positions; with no horizontal direction, the node's own world
    // rotation, so assigning the result keeps the node as it is.
    static Engine::Quat LookAtY(const Engine::Node& transform, const Engine::Node& target);
};

} // namespace Extensions
