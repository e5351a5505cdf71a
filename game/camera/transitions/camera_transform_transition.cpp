/*
 * Builds one sequence that moves and turns a camera to given values and returns it to the caller.
 */
#include "game/camera/transitions/camera_transform_transition.h"

#include "engine/content/field_visitor.h"
#include "engine/tween/tween.h"

namespace Packages::Cam::Scripts::Transitions {

void CameraTransformTransition::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("moveDuration", moveDuration).Min(0.0f);
    visitor.Field("rotateDuration", rotateDuration).Min(0.0f);
}

Engine::Sequence CameraTransformTransition::Run(Engine::Node& camera,
                                                const Structures::TransformValues& placement) {
    Engine::Sequence sequence = Engine::Tween::NewSequence();
    // Join starts the turn with the move rather than after it, so the longer one sets the length:
    // 1 s and 1.5 s last 1.5 s in all.
    sequence.Append(Engine::Tween::Move(&camera, placement.Position, moveDuration))
        .Join(Engine::Tween::Rotate(&camera, placement.Rotation, rotateDuration));
    sequence.SetTarget(&camera);
    return sequence;
}

} // namespace Packages::Cam::Scripts::Transitions
