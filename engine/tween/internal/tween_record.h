#pragma once

#include "engine/core/quat.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/tween/ease.h"
#include "engine/tween/ease_curve.h"
#include "engine/tween/tween_id.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Node;

// The manager's storage for one tween or sequence. Internal to the tween module: game code holds
// Tween and Sequence handles.
namespace TweenDetail {

inline constexpr uint32_t NoParent = UINT32_MAX;

enum class Kind : uint8_t {
    Float,         // through a getter (or a fixed start) and a setter
    Position,      // world position
    LocalPosition, // local position
    PositionAxis,  // one axis of the world position
    Rotation,      // world rotation
    LocalRotation, // local rotation
    LocalScale,    // local scale (uniform scale is a local scale with equal axes)
    Jump,          // world position along hops
    Shake,         // local position through random offsets
    Sequence,      // a timeline of other tweens and callbacks
};

// A value a tween runs between: a scalar (x), a vector (x, y, z) or a rotation (x, y, z, w), by kind.
// Packed so the values an update reads sit beside the rest of its state.
struct Value {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    float Scalar() const { return x; }
    Vec3 Vector() const { return {x, y, z}; }
    Quat Rotation() const { return {x, y, z, w}; }
    void SetScalar(float s) { x = s; }
    void SetVector(const Vec3& v) {
        x = v.x;
        y = v.y;
        z = v.z;
    }
    void SetRotation(const Quat& q) {
        x = q.x;
        y = q.y;
        z = q.z;
        w = q.w;
    }
};

enum class ItemType : uint8_t { Tween, Callback, Interval };
enum class Placement : uint8_t { Append, Join, Insert };

struct SequenceItem {
    ItemType type = ItemType::Tween;
    Placement placement = Placement::Append;
    float insertTime = 0.0f; // for Insert
    float interval = 0.0f;   // for Interval
    uint32_t index = 0;      // for Tween: the child's slot
    uint32_t generation = 0; // and its generation
    double position = 0.0;   // start on the sequence's timeline, from the last layout
    std::function<void()> callback;
};

// The fields an update reads come first and fill two cache lines; the rest is read at the start, at the
// end or by particular kinds.
struct alignas(64) Record {
    // Identity.
    uint32_t generation = 1;
    bool alive = false;
    Kind kind = Kind::Float;
    uint8_t axis = 0; // PositionAxis: 0 x, 1 y, 2 z

    // Settings.
    Ease ease = DefaultEase;
    LoopType loopType = LoopType::Restart;
    bool hasCurve = false; // curve replaces ease
    bool speedBased = false;
    bool unscaled = false;
    bool paused = false;
    bool snapping = false;

    // Progress flags.
    bool started = false;
    bool busy = false;              // inside its own update or completion
    bool completeRequested = false; // Complete() called from one of its own callbacks

    int loops = 1;         // -1: forever
    float duration = 0.0f; // seconds of one loop (units per second while speedBased and not started)
    float delay = 0.0f;
    uint32_t parent = NoParent; // the sequence it is in

    Ref<Node> target; // when set, the tween ends silently once the node is destroyed

    double elapsed = 0.0;   // seconds played since the start (root tweens)
    double position = -1.0; // time last applied, in [0, loops * duration]; -1 before the first

    Value from;
    Value to;

    std::function<void()> onUpdate;

    // ---- read at the start and the end, or by some kinds only ----
    double delayLeft = 0.0;
    double sequenceTime = -1.0; // sequences: timeline time last applied (after the ease)
    std::shared_ptr<const EaseCurve> curve;

    // Jump.
    float jumpPower = 0.0f;
    int jumpCount = 1;
    // Shake: offsets from the start, the first and last zero.
    Vec3 shakeStrength;
    int shakeVibrato = 10;
    float shakeRandomness = 90.0f;
    bool shakeFadeOut = true;
    std::vector<Vec3> shakePoints;

    std::function<float()> getter; // Float: read at the start; empty when the start is fixed
    std::function<void(float)> setter;

    std::function<void()> onStart;
    std::function<void()> onComplete;

    std::vector<SequenceItem> items; // Sequence
    double timelineEnd = 0.0;        // Sequence: where its last item ends (duration holds it as a float)
};

} // namespace TweenDetail
} // namespace Engine
