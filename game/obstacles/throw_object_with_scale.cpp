/*
 * Builds a thrown item's flight from three tweens on its node that run side by side, and returns
 * the sequence to the caller.
 */
#include "game/obstacles/throw_object_with_scale.h"

#include "engine/content/field_visitor.h"
#include "engine/core/ref.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "game/pool/pool_object.h"

namespace Gameplay {

void ThrowObjectWithScale::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("duration", duration).Min(0.0f);
    visitor.Field("ease", ease);
    visitor.Field("scaleRange", scaleRange);
}

Engine::Sequence ThrowObjectWithScale::Execute(Pool::PoolObject* item, const Engine::Vec3& targetPosition,
                                               const Engine::Quat& targetRotation) {
    Engine::Node* node = Engine::IsPresent(item) ? item->Transform() : nullptr;
    if (!Engine::IsPresent(node)) {
        return {};
    }
    // Set before the tweens so that growth starts from min even for a pooled item that last landed
    // at max.
    node->SetLocalScale({scaleRange.min, scaleRange.min, scaleRange.min});
    Engine::Sequence flight = Engine::Tween::NewSequence();
    // Join runs the turn and the hop alongside the scaling, so the flight lasts 0.5 seconds by
    // default, not 1.5. The rotation is relative to the item's parent.
    flight.Append(Engine::Tween::Scale(node, scaleRange.max, duration))
        .Join(Engine::Tween::LocalRotate(node, targetRotation, duration))
        .Join(Engine::Tween::Jump(node, targetPosition, JumpPower, 1, duration, false).SetEase(ease))
        .SetTarget(node);
    return flight;
}

} // namespace Gameplay
