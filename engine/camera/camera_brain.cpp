/*
 * Places the engine camera on this node from the scene's live virtual camera. UpdateCamera gets
 * the live camera from CameraBrainSystem, compares it with the one remembered from the last frame,
 * and on a change picks a blend by the two node names. During a blend it mixes from a view frozen
 * at the change to the live camera's current state. Apply writes the result to the node and its
 * Camera before CameraUpdated is raised.
 */
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain_system.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Engine {

void CameraBrain::Reflect(FieldVisitor& visitor) {
    visitor.Field("defaultBlend", _defaultBlend);
    visitor.Field("customBlends", _customBlends);
    visitor.Field("ignoreTimeScale", _ignoreTimeScale);
}

CameraBlendDefinition CameraBrain::FindBlend(std::string_view from, std::string_view to) const {
    const CustomCameraBlend* toAny = nullptr;
    const CustomCameraBlend* fromAny = nullptr;
    for (const CustomCameraBlend& custom : _customBlends) {
        if (custom.from == from && custom.to == to) {
            return custom.blend;
        }
        // Wildcard matches are only remembered, the first of each kind in list order, so an exact
        // pair further down the list still wins.
        if (!toAny && custom.from == from && custom.to == AnyCamera) {
            toAny = &custom;
        }
        if (!fromAny && custom.from == AnyCamera && custom.to == to) {
            fromAny = &custom;
        }
    }
    if (toAny) {
        return toAny->blend;
    }
    if (fromAny) {
        return fromAny->blend;
    }
    return _defaultBlend;
}

Camera* CameraBrain::OutputCamera() const {
    return GetNode().GetComponent<Camera>();
}

CameraState CameraBrain::CurrentOutput() const {
    CameraState state;
    state.position = GetNode().Position();
    state.rotation = GetNode().Rotation();
    if (const Camera* camera = OutputCamera()) {
        state.lens = camera->Lens();
    }
    return state;
}

void CameraBrain::Apply(const CameraState& state) {
    Node& node = GetNode();
    if (state.position != node.Position() || state.rotation != node.Rotation()) {
        node.SetPositionAndRotation(state.position, state.rotation);
    }
    if (Camera* camera = OutputCamera()) {
        camera->SetLens(state.lens);
    }
}

void CameraBrain::UpdateCamera(float deltaTime, uint64_t frame) {
    CameraBrainSystem& system = GetScene().Service<CameraBrainSystem>();
    VirtualCamera* live = system.LiveVirtualCamera();
    VirtualCamera* previous = _active.Get();
    // The second test catches a camera that was live but no longer exists: both pointers are then
    // null, and only _hadActive shows that the blend state must be cleared.
    const bool changed = live != previous || (live == nullptr && _hadActive);
    if (changed) {
        if (live) {
            // The name is copied because the old camera may be gone by the time the next blend is
            // looked up. With no camera live before, the new one is cut to.
            const std::string liveName = live->GetNode().Name();
            const CameraBlendDefinition blend = _hadActive
                                                    ? FindBlend(_activeName, liveName)
                                                    : CameraBlendDefinition{CameraBlendStyle::Cut, 0.0f};
            _blending = !blend.IsCut();
            if (_blending) {
                // From what is on screen now, which may itself be part of a blend.
                _blendFrom = CurrentOutput();
                _blend = blend;
                _blendElapsed = 0.0f;
            }
            live->InvalidateDamping();
            _activeName = liveName;
            _hadActive = true;
        } else {
            _blending = false;
            _hadActive = false;
            _activeName.clear();
        }
        _active = live;
    } else if (_blending) {
        // The frame of the change shows weight 0. With a time of 2 and steps of 0.5, the next
        // frames use the fractions 0.25, 0.5 and 0.75, and the fourth ends the blend and shows the
        // target itself.
        _blendElapsed += deltaTime;
        if (_blendElapsed >= _blend.time) {
            _blending = false;
        }
    }

    if (live) {
        const CameraState& target = live->UpdateState(deltaTime, frame);
        Apply(_blending ? CameraState::Lerp(_blendFrom, target, _blend.Evaluate(_blendElapsed / _blend.time))
                        : target);
    }
    CameraUpdated.Raise(*this);
}

void CameraBrain::OnEnable() {
    GetScene().Service<CameraBrainSystem>().AddBrain(*this);
    // Listeners of the camera come and go while a scene plays (elements that follow the world are pooled
    // and enabled on first use); room for them now keeps the first enabling of each from growing the list.
    constexpr size_t kListenersExpected = 32;
    CameraUpdated.Reserve(kListenersExpected);
}

void CameraBrain::OnDisable() {
    // The system may be absent here, so the lookup is one that can answer null.
    if (CameraBrainSystem* system = GetScene().FindService<CameraBrainSystem>()) {
        system->RemoveBrain(*this);
    }
}

} // namespace Engine
