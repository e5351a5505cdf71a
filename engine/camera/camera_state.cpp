/*
 * Mixes two camera states field by field; the rotation uses spherical interpolation, so it turns
 * at an even rate as t grows.
 */
#include "engine/camera/camera_state.h"

#include "engine/core/mathf.h"

namespace Engine {

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
    CameraState blended;
    blended.position = Vec3::Lerp(from.position, to.position, t);
    blended.rotation = Quat::Slerp(from.rotation, to.rotation, t);
    // From 60 to 40 degrees, t = 0.25 gives 55.
    blended.lens.fieldOfView = Mathf::Lerp(from.lens.fieldOfView, to.lens.fieldOfView, t);
    blended.lens.orthographicSize = Mathf::Lerp(from.lens.orthographicSize, to.lens.orthographicSize, t);
    blended.lens.nearClipPlane = Mathf::Lerp(from.lens.nearClipPlane, to.lens.nearClipPlane, t);
    blended.lens.farClipPlane = Mathf::Lerp(from.lens.farClipPlane, to.lens.farClipPlane, t);
    return blended;
}

} // namespace Engine
