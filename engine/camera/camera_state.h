#pragma once

#include "engine/camera/camera_lens.h"
#include "engine/core/quat.h"
#include "engine/core/vector3.h"

namespace Engine {

// Where a camera is and what it sees through: what a virtual camera produces and the brain blends.
struct CameraState {
    Vec3 position;
    Quat rotation;
    CameraLens lens;

    // Position and lens linearly, rotation along the shorter arc; t clamped to [0, 1].
    static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

} // namespace Engine
