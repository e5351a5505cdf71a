#pragma once

#include "engine/core/vector3.h"

namespace Engine {
class Node;
}
namespace Pool {
class PoolEffect;
}

namespace Gameplay::Feedbacks {

// The one way feedbacks take an effect from the scene's pool: at a world position, turned like the
// template or not, under parent. Null (and logged) when there is no pool or no template; the pool logs
// a template it cannot copy.
Pool::PoolEffect* SpawnPooledEffect(const Pool::PoolEffect* templateEffect, const Engine::Vec3& position,
                                    bool useOriginalRotation, Engine::Node* parent);

} // namespace Gameplay::Feedbacks
