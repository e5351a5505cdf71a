/*
 * Computes where a virtual camera stands and looks. UpdateState starts from the node's own
 * placement, lets the body replace it from the follow target by way of Damp, lets the aim turn it
 * towards the look-at target, and writes the result to both the node and _state. Damp carries its
 * progress between frames in _dampedPoint, and _dampingValid says whether that point may be
 * continued from.
 */
#include "engine/camera/virtual_camera.h"
#include "engine/camera/camera_brain_system.h"
#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <cmath>

namespace Engine {

void TransposerSettings::Reflect(FieldVisitor& visitor) {
    visitor.Field("followOffset", followOffset);
    visitor.Field("binding", binding);
    visitor.Field("damping", damping);
}

void ThirdPersonFollowSettings::Reflect(FieldVisitor& visitor) {
    visitor.Field("shoulderOffset", shoulderOffset);
    visitor.Field("cameraDistance", cameraDistance).Min(0.0f);
    visitor.Field("damping", damping);
}

void LookAtSettings::Reflect(FieldVisitor& visitor) {
    visitor.Field("trackedObjectOffset", trackedObjectOffset);
}

void VirtualCamera::Reflect(FieldVisitor& visitor) {
    visitor.Field("priority", _priority);
    visitor.Field("follow", _follow);
    visitor.Field("lookAt", _lookAt);
    visitor.Field("body", _body);
    visitor.Field("aim", _aim);
    visitor.Field("transposer", _transposer);
    visitor.Field("thirdPersonFollow", _thirdPerson);
    visitor.Field("lookAtAim", _lookAtAim);
    visitor.Field("lens", _lens);
}

namespace {

// ln(100): an exponential approach with this rate per damping second closes 99% of the gap.
constexpr float DampingRate = 4.60517019f;

// Closes a share of the gap that depends on the time passed, not on the number of frames. With
// damping 1 and a goal at rest, 0.5 seconds leave 10% of the gap, in one step or in two of 0.25.
float DampAxis(float current, float goal, float damping, float deltaTime) {
    if (!(damping > 0.0f)) {
        return goal;
    }
    const float keep = std::exp(-DampingRate * deltaTime / damping);
    return goal + (current - goal) * keep;
}

} // namespace

void VirtualCamera::SetBody(CameraBody body) {
    // The damped point is a camera position for Transposer but the target's position for
    // ThirdPersonFollow, so it can't carry over between bodies.
    if (body != _body) {
        _body = body;
        _dampingValid = false;
    }
}

Vec3 VirtualCamera::Damp(Vec3 goal, Vec3 damping, float deltaTime) {
    if (!_dampingValid) {
        _dampedPoint = goal;
        _dampingValid = true;
        return goal;
    }
    // When no time has passed, the point stays where it was, even on axes whose damping is 0.
    if (deltaTime > 0.0f) {
        _dampedPoint = {DampAxis(_dampedPoint.x, goal.x, damping.x, deltaTime),
                        DampAxis(_dampedPoint.y, goal.y, damping.y, deltaTime),
                        DampAxis(_dampedPoint.z, goal.z, damping.z, deltaTime)};
    }
    return _dampedPoint;
}

const CameraState& VirtualCamera::UpdateState(float deltaTime, uint64_t frame) {
    // A second run in the same frame would damp again and move the camera twice for one time step.
    if (_stateValid && _stateFrame == frame) {
        return _state;
    }
    Node& self = GetNode();
    Vec3 position = self.Position();
    Quat rotation = self.Rotation();

    if (Node* target = _follow.Get()) {
        switch (_body) {
        case CameraBody::DoNothing:
            break;
        case CameraBody::Transposer: {
            const Vec3 offset = _transposer.binding == TransposerBinding::TargetFrame
                                    ? target->Rotation() * _transposer.followOffset
                                    : _transposer.followOffset;
            position = Damp(target->Position() + offset, _transposer.damping, deltaTime);
            break;
        }
        case CameraBody::ThirdPersonFollow: {
            // The offsets are added after damping, with the target's current rotation, so a turn
            // of the target shows at once. For an unrotated target at the origin, the default
            // settings settle at (0.5, 0, -2).
            const Vec3 followed = Damp(target->Position(), _thirdPerson.damping, deltaTime);
            rotation = target->Rotation();
            position = followed + rotation * _thirdPerson.shoulderOffset -
                       rotation.Forward() * _thirdPerson.cameraDistance;
            break;
        }
        }
    }

    if (_aim == CameraAim::LookAt) {
        if (Node* target = _lookAt.Get()) {
            const Vec3 point = target->Position() + target->Rotation() * _lookAtAim.trackedObjectOffset;
            // Measured from the position the body has just given, so aiming has to come after it.
            const Vec3 direction = point - position;
            // Both sides are squared, which saves a square root. A point that coincides with the
            // camera gives no direction, and the rotation stays as the body left it.
            if (direction.SqrMagnitude() > Mathf::Epsilon * Mathf::Epsilon) {
                rotation = Quat::LookRotation(direction, Vec3::Up());
            }
        }
    }

    if (position != self.Position() || rotation != self.Rotation()) {
        self.SetPositionAndRotation(position, rotation);
    }
    _state.position = position;
    _state.rotation = rotation;
    _state.lens = _lens;
    _stateFrame = frame;
    _stateValid = true;
    return _state;
}

void VirtualCamera::OnEnable() {
    // A camera enabled again starts at its goal instead of easing from where it was, and doesn't
    // return a state cached earlier in the same frame.
    _dampingValid = false;
    _stateValid = false;
    GetScene().Service<CameraBrainSystem>().AddVirtualCamera(*this);
}

void VirtualCamera::OnDisable() {
    if (CameraBrainSystem* system = GetScene().FindService<CameraBrainSystem>()) {
        system->RemoveVirtualCamera(*this);
    }
}

} // namespace Engine
