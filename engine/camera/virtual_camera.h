#pragma once

#include "engine/camera/camera_lens.h"
#include "engine/camera/camera_state.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"

#include "engine/content/enum_names.h"

#include <cstdint>

namespace Engine {

class FieldVisitor;
class Node;

// How a virtual camera places itself.
enum class CameraBody {
    DoNothing,         // stays where its node is
    Transposer,        // at an offset from the follow target
    ThirdPersonFollow, // behind the follow target's shoulder, turning with the target
};
ENGINE_ENUM_NAMES(CameraBody, DoNothing, Transposer, ThirdPersonFollow)

// How a virtual camera turns.
enum class CameraAim {
    DoNothing, // keeps the rotation the body gives (its node's own, or the target's for a third person)
    LookAt,    // looks at the look-at target (plus an offset)
};
ENGINE_ENUM_NAMES(CameraAim, DoNothing, LookAt)

// The frame in which a transposer's offset is applied.
enum class TransposerBinding {
    TargetFrame, // the offset turns with the target
    World,       // the offset is in world axes
};
ENGINE_ENUM_NAMES(TransposerBinding, TargetFrame, World)

// Damping is, per world axis, roughly the seconds the camera takes to catch up with its goal (99% of
// the gap); 0 follows exactly.
struct TransposerSettings {
    Vec3 followOffset{0.0f, 0.0f, -10.0f};
    TransposerBinding binding = TransposerBinding::TargetFrame;
    Vec3 damping;

    void Reflect(FieldVisitor& visitor);
};

// The camera sits at target + rotation * shoulderOffset, then cameraDistance behind along the target's
// forward, and takes the target's rotation. Damping applies to the followed target position.
struct ThirdPersonFollowSettings {
    Vec3 shoulderOffset{0.5f, 0.0f, 0.0f};
    float cameraDistance = 2.0f;
    Vec3 damping;

    void Reflect(FieldVisitor& visitor);
};

// Offset of the point looked at from the look-at target, in the target's axes.
struct LookAtSettings {
    Vec3 trackedObjectOffset;

    void Reflect(FieldVisitor& visitor);
};

// A virtual camera: a recipe for placing the real camera. It is a candidate while active and enabled;
// the camera brain follows the live one, which is the one with the highest priority and, among equals,
// the most recently activated.
class VirtualCamera : public Component {
public:
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    Node* Follow() const { return _follow.Get(); }
    void SetFollow(Node* target) { _follow = target; }
    Node* LookAt() const { return _lookAt.Get(); }
    void SetLookAt(Node* target) { _lookAt = target; }

    CameraBody Body() const { return _body; }
    void SetBody(CameraBody body);
    CameraAim Aim() const { return _aim; }
    void SetAim(CameraAim aim) { _aim = aim; }
    TransposerSettings& Transposer() { return _transposer; }
    ThirdPersonFollowSettings& ThirdPersonFollow() { return _thirdPerson; }
    LookAtSettings& LookAtAim() { return _lookAtAim; }
    CameraLens& Lens() { return _lens; }

    // The placement computed by the last UpdateState.
    const CameraState& State() const { return _state; }
    // Computes this frame's placement (once per frame: later calls in the same frame return it again)
    // and moves the virtual camera's node there. Called by the brain for the live camera.
    const CameraState& UpdateState(float deltaTime, uint64_t frame);
    // The next update places the camera at its goal without damping (on becoming live, after a warp).
    void InvalidateDamping() { _dampingValid = false; }

    // Order of activation among the scene's virtual cameras (larger = later).
    uint64_t ActivationSequence() const { return _activationSequence; }

    // Designer fields: "priority", "follow" and "lookAt" (node paths), "body", "aim", "transposer",
    // "thirdPersonFollow", "lookAtAim", "lens".
    void Reflect(FieldVisitor& visitor) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBrainSystem;

    Vec3 Damp(Vec3 goal, Vec3 damping, float deltaTime);

    int _priority = 10;
    Ref<Node> _follow;
    Ref<Node> _lookAt;
    CameraBody _body = CameraBody::DoNothing;
    CameraAim _aim = CameraAim::DoNothing;
    TransposerSettings _transposer;
    ThirdPersonFollowSettings _thirdPerson;
    LookAtSettings _lookAtAim;
    CameraLens _lens;

    CameraState _state;
    uint64_t _stateFrame = 0;
    bool _stateValid = false;
    Vec3 _dampedPoint;
    bool _dampingValid = false;
    uint64_t _activationSequence = 0;
};

} // namespace Engine
