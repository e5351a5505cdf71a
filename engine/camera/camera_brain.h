#pragma once

#include "engine/camera/camera_blend.h"
#include "engine/camera/camera_state.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Camera;
class VirtualCamera;

// Drives the camera on its node from the scene's live virtual camera, once per frame in the camera
// phase (after OnLateUpdate). When the live camera changes it cuts or blends, as the blend definitions
// say, from the view shown at that moment to the new camera; the view starts to move on the frame after
// the change. After placing the camera it raises the class-wide CameraUpdated, so listeners run with the
// camera where it will be drawn.
//
// A brain overwrites its camera every frame a virtual camera is live, so it does not share a camera with
// anything else that moves it. A camera rig of the game's own drives a camera node that has no brain; a
// camera that must be driven by both in turn is handed over by disabling the brain while the rig runs
// (a disabled brain neither places its camera nor raises CameraUpdated) or by keeping every virtual camera
// inactive meanwhile (with none live the brain leaves the camera where it is, and still raises the event).
// CameraUpdated handlers added under a component are bound to it: skipped and dropped once it is
// destroyed, and added once however often the component subscribes.
class CameraBrain : public Component {
public:
    // Matches any camera name in a custom blend.
    static constexpr std::string_view AnyCamera = "*";

    // Raised every frame by every enabled brain after it has placed its camera.
    static inline Event<CameraBrain&> CameraUpdated;

    CameraBlendDefinition& DefaultBlend() { return _defaultBlend; }
    void SetDefaultBlend(CameraBlendDefinition blend) { _defaultBlend = blend; }
    std::vector<CustomCameraBlend>& CustomBlends() { return _customBlends; }
    void SetCustomBlends(std::vector<CustomCameraBlend> blends) { _customBlends = std::move(blends); }
    // The blend from one camera to another (names of their nodes): the exact pair first, then the pair
    // with AnyCamera as the target, then AnyCamera as the source, else the default blend.
    CameraBlendDefinition FindBlend(std::string_view from, std::string_view to) const;

    // Blends and damping run on scaled time unless this is set.
    bool IgnoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }

    VirtualCamera* ActiveVirtualCamera() const { return _active.Get(); }
    bool IsBlending() const { return _blending; }
    // Seconds into the current blend and its length; 0 when not blending.
    float BlendElapsed() const { return _blending ? _blendElapsed : 0.0f; }
    float BlendDuration() const { return _blending ? _blend.time : 0.0f; }
    // The engine camera on the brain's node, if any.
    Camera* OutputCamera() const;

    // One frame of the brain (called by CameraBrainSystem in the camera phase).
    void UpdateCamera(float deltaTime, uint64_t frame);

    // Designer fields: "defaultBlend" {"style", "time"}, "customBlends" [{"from", "to", "blend"}],
    // "ignoreTimeScale".
    void Reflect(FieldVisitor& visitor) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    CameraState CurrentOutput() const;
    void Apply(const CameraState& state);

    CameraBlendDefinition _defaultBlend;
    std::vector<CustomCameraBlend> _customBlends;
    bool _ignoreTimeScale = false;

    Ref<VirtualCamera> _active;
    std::string _activeName;
    bool _hadActive = false;
    bool _blending = false;
    float _blendElapsed = 0.0f;
    CameraBlendDefinition _blend;
    CameraState _blendFrom;
};

} // namespace Engine
