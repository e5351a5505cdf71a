/*
 * Turns drags into a limited pivot rotation in two stages. Aim accumulates the drag into
 * _targetRotationSave and clamps it; FixedTick then moves _followRotationSave towards it and
 * writes that to the pivot. The racer's rotation takes its yaw back from the pivot, so it trails
 * the drag. ResetAim and Reset bring all three rotations into line, or a later step would turn the
 * pivot towards an old aim.
 */
#include "game/character/player_aim_controller.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"
#include "game/input/input_result.h"

namespace Gameplay::Character {

void PlayerAimController::OnCreate() {
    // The local position is taken at creation, before FreeFollowTarget can move the pivot to
    // another parent; Reset puts it back.
    if (const Engine::Node* pivot = followTarget.Get()) {
        _followDefaultPosition = pivot->LocalPosition();
    }
}

void PlayerAimController::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("sensitivity", sensitivity);
    visitor.Field("rotationSpeed", rotationSpeed).Min(0);
    visitor.Field("xBounds", xBounds);
    visitor.Field("yBound", yBound).Min(0);
    visitor.Field("followTarget", followTarget);
    visitor.Field("freeContainer", freeContainer);
    visitor.Field("playerContainer", playerContainer);
}

Engine::Vec3 PlayerAimController::ClampAngles(const Engine::Vec3& euler, const Others::FloatRange& xBounds,
                                              float yBound) {
    float x = euler.x;
    float y = euler.y;
    // With bounds -10 to 20, a pitch of 25 becomes 20, and 345 (that is, -15) lies below 350 and
    // becomes -10. The last test serves a positive min: with min 5, a pitch of 3 becomes 5.
    if (x < 180.0f && x > xBounds.max) {
        x = xBounds.max;
    } else if ((x > 180.0f && x < xBounds.min + 360.0f) || (x <= 180.0f && x < xBounds.min)) {
        x = xBounds.min;
    }
    // With a limit of 30, a yaw of 40 becomes 30 and 325 becomes 330, while 350 is kept.
    if (y < 180.0f && y > yBound) {
        y = yBound;
    } else if (y > 180.0f && y < 360.0f - yBound) {
        y = 360.0f - yBound;
    }
    return {x, y, 0.0f};
}

void PlayerAimController::Aim(const Controllers::InputResult& inputResult) {
    const Engine::Vec2 delta = inputResult.DeltaFrameNormalized();
    // Upward drag lowers the pitch, so the view looks up. At sensitivity 90, a sideways drag of
    // 0.5 asks for 45 degrees of yaw, which the clamp below cuts to 30 under the default limit.
    _targetRotationSave =
        _targetRotationSave * Engine::Quat::Euler(-sensitivity * delta.y, sensitivity * delta.x, 0.0f);
    _targetRotationSave =
        Engine::Quat::Euler(ClampAngles(_targetRotationSave.EulerAngles(), xBounds, yBound));
    TakePivotYaw();
}

void PlayerAimController::FixedTick() {
    // At 180 degrees per second, a step of 0.02 seconds allows 3.6 degrees.
    const float maxDegrees = rotationSpeed * Engine::Time::DeltaTime();
    _followRotationSave = Engine::Quat::RotateTowards(_followRotationSave, _targetRotationSave, maxDegrees);
    Engine::Vec3 euler = _followRotationSave.EulerAngles();
    euler.z = 0.0f;
    _followRotationSave = Engine::Quat::Euler(euler);
    if (Engine::Node* pivot = followTarget.Get()) {
        pivot->SetRotation(_followRotationSave);
    }
}

void PlayerAimController::FreeFollowTarget() {
    Engine::Node* pivot = followTarget.Get();
    Engine::Node* container = freeContainer.Get();
    if (pivot && container) {
        pivot->SetParent(container, true);
    }
}

void PlayerAimController::ResetAim() {
    if (const Engine::Node* pivot = followTarget.Get()) {
        // Both rotations start from where the pivot is now, which drops any turn still owed from
        // an earlier drag.
        _followRotationSave = pivot->Rotation();
        _targetRotationSave = pivot->Rotation();
    }
    TakePivotYaw();
}

void PlayerAimController::Reset() {
    if (Engine::Node* pivot = followTarget.Get()) {
        if (Engine::Node* container = playerContainer.Get()) {
            pivot->SetParent(container, true);
        }
        // The saved position is relative to the player's container, so the parent has to be
        // restored first.
        pivot->SetLocalPosition(_followDefaultPosition);
        pivot->SetRotation(Engine::Quat::Identity());
    }
    _followRotationSave = Engine::Quat::Identity();
    _targetRotationSave = Engine::Quat::Identity();
    _playerTargetRotation = Engine::Quat::Identity();
}

void PlayerAimController::TakePivotYaw() {
    const Engine::Node* pivot = followTarget.Get();
    if (!pivot) {
        return;
    }
    const Engine::Vec3 own = _playerTargetRotation.EulerAngles();
    _playerTargetRotation = Engine::Quat::Euler(own.x, pivot->Rotation().EulerAngles().y, own.z);
}

} // namespace Gameplay::Character
