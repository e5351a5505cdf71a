/*
 * Moves the node to a world position and turns it along a direction.
 */
#include "game/effects/transform_setup.h"

#include "engine/core/quat.h"
#include "engine/scene/node.h"

namespace Others {

void TransformSetup::SetValues(const Engine::Vec3& position, const Engine::Vec3& forward) {
    GetNode().SetPosition(position);
    // A zero vector gives LookRotation no direction to face.
    if (forward.Normalized() != Engine::Vec3::Zero()) {
        GetNode().SetRotation(Engine::Quat::LookRotation(forward));
    }
}

} // namespace Others
