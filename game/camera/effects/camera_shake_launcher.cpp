/*
 * Plays the shared shake asset on this node and keeps the tween's handle, so that the next Run or
 * a Reset can stop it.
 */
#include "game/camera/effects/camera_shake_launcher.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/camera/effects/shake_tween.h"

namespace Packages::Cam::Scripts {

void CameraShakeLauncher::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("shake", shake);
}

Engine::Tween CameraShakeLauncher::Run() {
    // Killed before the asset check, so a running shake stops even when no new one can start.
    _launched.Kill();
    const ShakeTween* settings = shake.Get();
    if (!settings) {
        Engine::Log::Error(GetNode().Name() + ": CameraShakeLauncher has no shake");
        _launched = {};
        return {};
    }
    _launched = settings->Play(GetNode());
    return _launched;
}

void CameraShakeLauncher::Reset() {
    _launched.Kill();
    GetNode().SetLocalPosition(Engine::Vec3::Zero());
}

} // namespace Packages::Cam::Scripts
