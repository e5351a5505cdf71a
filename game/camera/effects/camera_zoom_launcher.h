#pragma once

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/camera/effects/zoom_tween.h"

namespace Packages::Cam::Scripts {

// Pulls its own node (a child of the camera resting at local (0, 0, 0)) back along its view. One zoom at
// a time: a new Run kills the running one where it is.
class CameraZoomLauncher : public Engine::Component {
public:
    Engine::AssetRef<ZoomTween> zoom;

    // The started zoom; an empty handle, with an error, without a zoom asset.
    Engine::Tween Run();
    // Kills the zoom and puts the node back at its rest position.
    void Reset();

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::Tween _launched;
};

} // namespace Packages::Cam::Scripts
