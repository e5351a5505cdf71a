/*
 * Plays the shared zoom asset on this node, away from where it faces, and keeps the handle for the
 * next Run or Reset.
 */
#include "game/camera/effects/camera_zoom_launcher.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/camera/effects/zoom_tween.h"

namespace Packages::Cam::Scripts {

void CameraZoomLauncher::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("zoom", zoom);
}

Engine::Tween CameraZoomLauncher::Run() {
    _launched.Kill();
    const ZoomTween* settings = zoom.Get();
    if (!settings) {
        Engine::Log::Error(GetNode().Name() + ": CameraZoomLauncher has no zoom");
        _launched = {};
        return {};
    }
    // The asset moves on from the current position, so without a Reset between them repeated zooms
    // add up.
    _launched = settings->Run(GetNode(), -GetNode().Forward().Normalized());
    return _launched;
}

void CameraZoomLauncher::Reset() {
    _launched.Kill();
    GetNode().SetLocalPosition(Engine::Vec3::Zero());
}

} // namespace Packages::Cam::Scripts
