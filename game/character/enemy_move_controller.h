#pragma once

#include "engine/core/vector3.h"
#include "engine/scene/component.h"

namespace Gameplay::Character {

// A rival's walking on the navigation mesh, through the agent on its root node.
class EnemyMoveController : public Engine::Component {
public:
    // Puts the agent (and the node) on the mesh point nearest to position, without a path. Without an
    // enabled agent or a mesh point nearby the node is left where it is and the miss is logged.
    void Warp(const Engine::Vec3& position);
};

} // namespace Gameplay::Character
