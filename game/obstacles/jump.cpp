/*
 * Turns two reflected values, the height and a duration with a minimum of 0, into one tween call,
 * keeping no state between hops.
 */
#include "game/obstacles/jump.h"

#include "engine/content/field_visitor.h"

namespace Gameplay {

void Jump::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("duration", duration).Min(0.0f);
    visitor.Field("height", height);
}

Engine::Tween Jump::Execute(Engine::Node* jumper, const Engine::Vec3& targetPosition) const {
    return Engine::Tween::Jump(jumper, targetPosition, height, 1, duration, false);
}

} // namespace Gameplay
