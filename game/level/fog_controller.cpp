/*
 * Drives the scene's fog distances from two ranges that Load supplies. Load only stores them; the
 * render settings change when Reset writes the near ends or when Run's tween calls Animate. Load
 * therefore has to come before either for the location's values to be used.
 */
#include "game/level/fog_controller.h"

#include "engine/camera/camera.h"
#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/render/render_settings.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/utilities/range.h"

namespace Level {

void FogController::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("cameraPlayerSqrDistance", cameraPlayerSqrDistance);
    visitor.Field("player", player);
}

void FogController::OnCreate() {
    // Called for its side effect of caching the camera node; the result is not needed yet.
    CameraNode();
}

void FogController::Load(const FogSettings& fogSettings) {
    _startDistanceRange = fogSettings.startDistances;
    _endDistanceRange = fogSettings.endDistances;
}

void FogController::Reset() {
    Engine::RenderSettings& settings = Settings();
    settings.SetFogEndDistance(_endDistanceRange.min);
    settings.SetFogStartDistance(_startDistanceRange.min);
}

void FogController::Run(float /*duration*/) {
    // The tweened value is not read: the tween only paces Animate, once per frame. Tied to this node, it
    // ends silently when the controller's node is destroyed.
    Engine::Tween::Value(_endDistanceRange.min, _endDistanceRange.max, FollowSeconds, [](float) {})
        .SetTarget(&GetNode())
        .OnUpdate([self = Engine::Ref<FogController>(this)] {
            // The callback holds a reference instead of a bare this, and checks it before each
            // use.
            if (self) {
                self->Animate();
            }
        });
}

void FogController::Animate() {
    Engine::Node* camera = CameraNode();
    Engine::Node* target = player.Get();
    // Without a camera or player the fog keeps its last distances for this frame, and the next
    // tween update tries again.
    if (!camera || !target) {
        return;
    }
    const float sqrDistance = (camera->Position() - target->Position()).SqrMagnitude();
    // The distance stays squared because the configured range is squared too. With a range of 100
    // to 400, a squared distance of 250 gives t = 0.5, so an end range of 50 to 90 yields 70.
    const float t = Others::Range::InverseLerp(cameraPlayerSqrDistance, sqrDistance);
    Engine::RenderSettings& settings = Settings();
    settings.SetFogEndDistance(Others::Range::Lerp(_endDistanceRange, t));
    settings.SetFogStartDistance(Others::Range::Lerp(_startDistanceRange, t));
}

Engine::Node* FogController::CameraNode() {
    // The lookup is repeated on each call while the cached reference is empty, so a camera that
    // appears later is still found.
    if (!_camera) {
        // Where the main camera comes from: the engine's scene-wide lookup.
        if (Engine::Camera* main = Engine::Camera::Main()) {
            _camera = &main->GetNode();
        }
    }
    return _camera.Get();
}

Engine::RenderSettings& FogController::Settings() {
    return GetScene().Service<Engine::RenderSettings>();
}

} // namespace Level
