/*
 * Computes a point ahead of the target and takes the camera there, either in one call or with a
 * tween. In the smooth case each tween update also turns the camera part of the way towards the
 * target, and completion sets the exact rotation. The look-at speed is kept in the component, so
 * overlapping smooth moves would share it.
 */
#include "game/camera/transitions/forward_transition.h"

#include "engine/content/field_visitor.h"
#include "engine/core/mathf.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "game/utilities/transform_extension.h"

#include <algorithm>

namespace Packages::Cam::Scripts::Transitions {

void ForwardTransition::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("moveDuration", moveDuration).Min(0.0f);
    visitor.Field("forwardOffset", forwardOffset);
    visitor.Field("rotateAroundAngle", rotateAroundAngle);
    visitor.Field("lookAtSpeed", lookAtSpeed);
    visitor.Field("lookAtAcceleration", lookAtAcceleration);
    visitor.Field("rotateDuration", rotateDuration);
}

Engine::Vec3 ForwardTransition::TargetPoint(const Engine::Node& target) const {
    const Engine::Vec3 p = target.Position();
    Engine::Vec3 q = p + target.Forward() * forwardOffset.z;
    if (rotateAroundAngle != 0.0f) {
        q = Extensions::TransformExtension::RotateVector3Around(p, q, rotateAroundAngle);
    }
    // Height is measured from the target's position, so a pitched forward does not raise or lower
    // the camera. A target at the origin facing +Z with offset (0, 2, 4) gives (0, 2, 4).
    return {q.x, p.y + forwardOffset.y, q.z};
}

Engine::Quat ForwardTransition::LookRotation(Engine::Vec3 from, Engine::Vec3 to) {
    return Engine::Quat::LookRotation(to - from, Engine::Vec3::Up());
}

void ForwardTransition::MoveInstant(Engine::Node& camera, Engine::Node& target) {
    Started.Raise();
    camera.SetPosition(TargetPoint(target));
    // The position must be set first, since the look direction is taken from where the camera now
    // stands.
    camera.SetRotation(LookRotation(camera.Position(), target.Position()));
    Finished.Raise();
}

void ForwardTransition::MoveSmooth(Engine::Node& camera, Engine::Node& target) {
    Started.Raise();
    _speed = 0.0f;
    // The tween callbacks outlive this call: they go through handles, so a camera, target or transition
    // destroyed meanwhile is skipped instead of touched.
    Engine::Ref<ForwardTransition> self = this;
    Engine::Ref<Engine::Node> cameraRef = &camera;
    Engine::Ref<Engine::Node> targetRef = &target;
    // The destination is fixed here, while the look-at reads the target's position on each update,
    // so a moving target is watched but not chased.
    Engine::Tween move = Engine::Tween::Move(&camera, TargetPoint(target), moveDuration).OnUpdate([=] {
        if (self && cameraRef && targetRef) {
            self->LookAtStep(*cameraRef.Get(), *targetRef.Get());
        }
    });
    Engine::Sequence sequence = Engine::Tween::NewSequence();
    sequence.Append(move).SetTarget(&camera).OnComplete([=] {
        if (!self) {
            return;
        }
        if (cameraRef && targetRef) {
            Engine::Node& cameraNode = *cameraRef.Get();
            cameraNode.SetRotation(LookRotation(cameraNode.Position(), targetRef->Position()));
        }
        // Raised even when the camera or target is gone, as long as the transition itself still
        // exists.
        self->Finished.Raise();
    });
}

void ForwardTransition::LookAtStep(Engine::Node& camera, const Engine::Node& target) {
    const float deltaTime = Engine::Time::DeltaTime();
    _speed = std::min(_speed + lookAtAcceleration * deltaTime, lookAtSpeed);
    const Engine::Quat look = LookRotation(camera.Position(), target.Position());
    // The speed times the frame time is the share of the remaining turn: 5 at 0.02 s gives a
    // tenth. The clamp stops a long frame from overshooting.
    camera.SetRotation(
        Engine::Quat::Slerp(camera.Rotation(), look, Engine::Mathf::Clamp01(_speed * deltaTime)));
}

} // namespace Packages::Cam::Scripts::Transitions
