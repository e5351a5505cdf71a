#pragma once

#include "engine/core/quat.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "game/character/aim_controller.h"
#include "game/utilities/float_range.h"

namespace Gameplay::Character {

// The player's aim with the camera: drags turn a pivot that the race camera follows, held within a pitch
// range and a yaw limit either side of straight ahead (+z). The drag sets the rotation the pivot turns
// towards; physics steps turn it there at rotationSpeed; the racer is handed the pivot's actual yaw, so
// it follows the camera as it turns rather than the finger.
class PlayerAimController : public AimController {
public:
    // Degrees of pivot rotation per screen height of drag.
    float sensitivity = 90.0f;
    // Degrees per second at which the pivot follows the drag.
    float rotationSpeed = 180.0f;
    // Pitch limits in degrees; min may be negative (looking up).
    Others::FloatRange xBounds{-10.0f, 20.0f};
    // Yaw limit in degrees either side of straight ahead.
    float yBound = 30.0f;
    Engine::Ref<Engine::Node> followTarget;
    Engine::Ref<Engine::Node> freeContainer;
    Engine::Ref<Engine::Node> playerContainer;

    void OnCreate() override;
    void Reflect(Engine::FieldVisitor& visitor) override;

    void Aim(const Controllers::InputResult& inputResult) override;
    void FixedTick() override;
    void FreeFollowTarget() override;
    void ResetAim() override;
    void Reset() override;

    // Euler angles (each in [0, 360)) held within the bounds, roll dropped. Angles above 180 stand for
    // negative ones, so the pitch stays in [xBounds.min, xBounds.max] and the yaw in [-yBound, yBound].
    static Engine::Vec3 ClampAngles(const Engine::Vec3& euler, const Others::FloatRange& xBounds,
                                    float yBound);

    Engine::Quat TargetRotation() const { return _targetRotationSave; }

private:
    // Own pitch and roll kept, the yaw of the pivot's world rotation taken.
    void TakePivotYaw();

    Engine::Quat _followRotationSave = Engine::Quat::Identity();
    Engine::Quat _targetRotationSave = Engine::Quat::Identity();
    Engine::Vec3 _followDefaultPosition;
};

} // namespace Gameplay::Character
