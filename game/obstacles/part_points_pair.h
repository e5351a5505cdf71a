#pragma once

#include "engine/core/ref.h"
#include "engine/scene/node.h"
#include "game/pool/pool_object.h"

#include <vector>

namespace Engine {
class FieldVisitor;
}

namespace Gameplay {

// One kind of thrown object and the spots that receive a copy of it, in throwing order.
struct PartPointsPair {
    Engine::Ref<Pool::PoolObject> prefab;
    std::vector<Engine::Ref<Engine::Node>> points;

    // Designer fields: "prefab", "points".
    void Reflect(Engine::FieldVisitor& visitor);
};

} // namespace Gameplay
