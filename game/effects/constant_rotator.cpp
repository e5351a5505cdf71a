/*
 * Adds a small rotation to its own node each frame, scaled by frame time so the turning rate does
 * not depend on the frame rate.
 */
#include "game/effects/constant_rotator.h"

#include "engine/content/field_visitor.h"
#include "engine/core/quat.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"

namespace Others {

void ConstantRotator::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("speed", speed);
    visitor.Field("rotateAxis", rotateAxis);
}

void ConstantRotator::OnCreate() {
    _transform = &GetNode();
}

void ConstantRotator::OnUpdate() {
    if (Engine::Node* node = _transform.Get()) {
        // Multiplying on the right applies the step in the node's own axes. At speed 90 and a 0.02
        // s frame the step is 1.8 degrees.
        node->SetLocalRotation(node->LocalRotation() *
                               Engine::Quat::AngleAxis(speed * Engine::Time::DeltaTime(), rotateAxis));
    }
}

} // namespace Others
