#pragma once

#include "engine/core/vector3.h"
#include "game/camera/rig/camera_action.h"

namespace Packages::Cam::Scripts {

// Places a perspective rig camera for the phone's screen shape: the wide position up to the wide ratio,
// the tall position from the tall ratio on, linear in between (ratios are height over width).
class CameraPerspectiveFit : public CameraAction {
public:
    struct SizeInfo {
        float ratio = 0.0f;
        Engine::Vec3 position;

        void Reflect(Engine::FieldVisitor& visitor);
    };

    SizeInfo tall{2.164251f, {}};
    SizeInfo wide{1.778667f, {}};

    void Initialize(CameraController& controller) override;
    void Reset() override {}

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Packages::Cam::Scripts
