#pragma once

#include "engine/scene/component.h"

namespace Packages::Cam::Scripts {

class CameraController;

// One step of a camera rig, placed by a designer on a node and listed in a CameraController's initialise,
// per-frame or per-physics-step list. Every operation does nothing unless a kind of action overrides it.
class CameraAction : public Engine::Component {
public:
    virtual void Initialize(CameraController& /*controller*/) {}
    virtual void Tick(CameraController& /*controller*/) {}
    virtual void Reset() {}
};

} // namespace Packages::Cam::Scripts
