#pragma once

#include "game/camera/rig/camera_action.h"

namespace Packages::Cam::Scripts::Transitions {

// Holds the height a rig's transitions work at; with calculateOffset it takes the height its own node
// stands at when the rig initialises.
class CameraTransitionController : public CameraAction {
public:
    float offset = 0.0f;
    bool calculateOffset = false;

    void Initialize(CameraController& controller) override;

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Packages::Cam::Scripts::Transitions
