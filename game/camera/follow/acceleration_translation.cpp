/*
 * Each call to Use grows the speed, then steps the position, then bounds the lag behind the
 * target.
 */
#include "game/camera/follow/acceleration_translation.h"

#include "engine/content/field_visitor.h"
#include "engine/time/time.h"

#include <algorithm>

namespace Packages::Cam::Scripts {

void AccelerationTranslation::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("acceleration", acceleration).Min(0.0f);
    visitor.Field("maxSpeed", maxSpeed).Min(0.0f);
    visitor.Field("maxDistance", maxDistance).Min(0.0f);
}

Engine::Vec3 AccelerationTranslation::Use(Engine::Vec3 position, Engine::Vec3 target) {
    const float deltaTime = Engine::Time::DeltaTime();
    // A speed already above maxSpeed, as after the setting is lowered, is left as it is.
    if (_speed < maxSpeed) {
        _speed = std::min(_speed + acceleration * deltaTime, maxSpeed);
    }
    // The engine's vector equality: closer than 1e-5 counts as there.
    if (Engine::Vec3::SqrDistance(position, target) < 1e-10f) {
        // The check precedes the move, so the speed drops to zero on the call after the one that
        // arrives.
        _speed = 0.0f;
        return target;
    }
    const Engine::Vec3 moved = Engine::Vec3::MoveTowards(position, target, _speed * deltaTime);
    // With the target 10 ahead, a step of 4 and maxDistance 3, the camera is put at 7.
    if (Engine::Vec3::Distance(moved, target) > maxDistance) {
        return target + (moved - target).Normalized() * maxDistance;
    }
    return moved;
}

} // namespace Packages::Cam::Scripts
