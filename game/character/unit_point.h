#pragma once

#include "engine/core/ref.h"
#include "engine/scene/node.h"
#include "game/character/unit_point_type.h"

namespace Engine {
class FieldVisitor;
}

namespace Gameplay::Character {

// One designer-set attachment point: which point it is and the node that marks it.
struct UnitPoint {
    UnitPointType name = UnitPointType::Center;
    Engine::Ref<Engine::Node> transform;

    // Designer fields: "name", "transform".
    void Reflect(Engine::FieldVisitor& visitor);
};

} // namespace Gameplay::Character
