/*
 * Builds single X tweens that are returned to the caller.
 */
#include "game/camera/transitions/to_crash_transition.h"

#include "engine/content/field_visitor.h"

namespace Packages::Cam::Scripts::Transitions {

void ToCrashTransition::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("moveDuration", moveDuration).Min(0.0f);
}

Engine::Tween ToCrashTransition::MoveSmooth(Engine::Node& camera, float x) {
    // The x is a coordinate to reach, not a distance: calling twice with 2 ends at 2, not 4.
    return Engine::Tween::MoveX(&camera, x, moveDuration).SetUpdate(true);
}

Engine::Tween ToCrashTransition::Reset(Engine::Node& camera) {
    return Engine::Tween::MoveX(&camera, 0.0f, moveDuration);
}

} // namespace Packages::Cam::Scripts::Transitions
