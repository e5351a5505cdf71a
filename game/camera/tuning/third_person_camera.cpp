/*
 * Turns a camera node about a target from gathered pointer movement. Each late update adds the
 * axes to the yaw and pitch goals, eases the shown angles towards them, then places the node
 * behind the target along the view just taken.
 */
#include "game/camera/tuning/third_person_camera.h"

#include "engine/content/field_visitor.h"
#include "engine/core/mathf.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"

namespace Internal::Cam::Scripts {

void ThirdPersonCamera::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("lockCursor", lockCursor);
    visitor.Field("mouseSensitivity", mouseSensitivity);
    visitor.Field("target", target);
    visitor.Field("dstFromTarget", dstFromTarget);
    visitor.Field("pitchMinMax", pitchMinMax);
    visitor.Field("rotationSmoothTime", rotationSmoothTime).Min(0.0f);
}

void ThirdPersonCamera::OnStart() {
    if (lockCursor) {
        Engine::Input::SetCursorLocked(true);
    }
}

void ThirdPersonCamera::OnLateUpdate() {
    _yaw += Engine::Input::GetAxis("Mouse X") * mouseSensitivity;
    _pitch -= Engine::Input::GetAxis("Mouse Y") * mouseSensitivity;
    // The stored goal is limited, not just the shown angle, so movement past a limit is not saved
    // up and turning back responds at once.
    _pitch = Engine::Mathf::Clamp(_pitch, pitchMinMax.x, pitchMinMax.y);
    _currentRotation =
        Engine::Vec3::SmoothDamp(_currentRotation, {_pitch, _yaw, 0.0f}, _rotationSmoothVelocity,
                                 rotationSmoothTime, Engine::Time::DeltaTime());
    Engine::Node& node = GetNode();
    node.SetEulerAngles(_currentRotation);
    // Placed after the turn because Forward() must be the new view; without a target the camera
    // still turns on the spot.
    if (Engine::Node* followed = target.Get()) {
        node.SetPosition(followed->Position() - node.Forward() * dstFromTarget);
    }
}

} // namespace Internal::Cam::Scripts
