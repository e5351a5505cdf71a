/*
 * Builds the camera's flight to a raft as one tween sequence and records how long the move lasts,
 * for a caller that waits on Duration.
 */
#include "game/camera/transitions/to_raft_transition.h"

#include "engine/content/field_visitor.h"
#include "engine/core/quat.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

#include <cmath>

namespace Packages::Cam::Scripts::Transitions {

void ToRaftTransition::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("moveDuration", moveDuration).Min(0.0f);
    visitor.Field("rotateDuration", rotateDuration).Min(0.0f);
    visitor.Field("moveSpeed", moveSpeed);
    visitor.Field("moveEase", moveEase);
    visitor.Field("offset", offset);
    visitor.Field("targetRotation", targetRotation);
}

Engine::Sequence ToRaftTransition::Run(Engine::Node& camera, const Engine::Node& target) {
    const Engine::Vec3 end = target.Position() + offset;
    const Engine::Quat endRotation = Engine::Quat::Euler(targetRotation);
    const float distance = Engine::Vec3::Distance(camera.Position(), end);

    Engine::Tween move;
    // NaN needs its own test because it fails every comparison and would reach the speed-based
    // branch, and zero is caught before the division. With the default speed 10 and limit 2, a
    // raft 15 units off takes 1.5 seconds at speed, while one 30 units off would need 3 and so
    // gets 2.
    if (moveSpeed < 0.0f || std::isnan(moveSpeed)) {
        _duration = 0.0f;
        move = Engine::Tween::Move(&camera, end, 0.0f);
    } else if (moveSpeed == 0.0f || distance / moveSpeed > moveDuration) {
        _duration = moveDuration;
        move = Engine::Tween::Move(&camera, end, moveDuration);
    } else {
        _duration = distance / moveSpeed;
        // Here the last argument is a speed, not seconds, so the time is worked out separately
        // above.
        move = Engine::Tween::Move(&camera, end, moveSpeed).SetSpeedBased();
    }
    move.SetEase(moveEase);

    Engine::Sequence sequence = Engine::Tween::NewSequence();
    // The turn starts with the move and may outlast it; Duration covers the move alone.
    sequence.Append(move).Join(Engine::Tween::Rotate(&camera, endRotation, rotateDuration));
    sequence.SetEase(moveEase).SetTarget(&camera);
    return sequence;
}

} // namespace Packages::Cam::Scripts::Transitions
