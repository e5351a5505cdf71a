#pragma once

#include "game/camera/rig/camera_action.h"

namespace Packages::Cam::Scripts {

// Sizes an orthographic rig camera for the phone's screen shape: the wide size up to the wide ratio, the
// tall size from the tall ratio on, linear in between (ratios are height over width).
class CameraOrthographicFit : public CameraAction {
public:
    struct SizeInfo {
        float ratio = 0.0f;
        float size = 5.0f;

        void Reflect(Engine::FieldVisitor& visitor);
    };

    SizeInfo tall{2.164251f, 5.0f};
    SizeInfo wide{1.778667f, 5.0f};

    void Initialize(CameraController& controller) override;

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Packages::Cam::Scripts
