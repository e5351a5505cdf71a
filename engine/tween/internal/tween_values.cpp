/*
 * Does the arithmetic of a tween by its kind: reading the value it starts from, turning time into
 * a loop and an eased progress, and writing the mixed result to a node or setter. The functions
 * keep no state of their own; what they need is in the Record passed in. At the start the manager
 * calls ReadCurrent to fill record.from and then ResolveSpeed, which measures from that value. On
 * each later step it finds the loop, passes the progress through Ease01 and hands the result to
 * WriteValue. A false from ReadCurrent or WriteValue makes the manager free the record.
 */
#include "engine/tween/internal/tween_values.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::TweenDetail {

namespace {

// Both ends are returned as they are, because a lerp in floats can miss b by a rounding error.
// Progress outside 0..1 is not clamped, so an ease that overshoots carries the value past its end.
float MixScalar(float a, float b, float t) {
    if (t == 0.0f) {
        return a;
    }
    if (t == 1.0f) {
        return b;
    }
    return Mathf::LerpUnclamped(a, b, t);
}

Vec3 MixVector(const Vec3& a, const Vec3& b, float t) {
    if (t == 0.0f) {
        return a;
    }
    if (t == 1.0f) {
        return b;
    }
    return Vec3::LerpUnclamped(a, b, t);
}

Quat MixRotation(const Quat& a, const Quat& b, float t) {
    if (t == 0.0f) {
        return a;
    }
    if (t == 1.0f) {
        return b;
    }
    return Quat::SlerpUnclamped(a, b, t);
}

Vec3 Snapped(Vec3 v) {
    return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)};
}

// Takes the start as a parameter and uses the measure that fits the kind: a difference, a straight
// line or an angle. A shake or sequence has no distance and gives 0, which ResolveSpeed turns into
// a duration of 0.
float Distance(const Record& record, const Value& from) {
    switch (record.kind) {
    case Kind::Float:
    case Kind::PositionAxis:
        return std::fabs(record.to.Scalar() - from.Scalar());
    case Kind::Position:
    case Kind::LocalPosition:
    case Kind::LocalScale:
    case Kind::Jump:
        return Vec3::Distance(from.Vector(), record.to.Vector());
    case Kind::Rotation:
    case Kind::LocalRotation:
        return Quat::Angle(from.Rotation(), record.to.Rotation());
    case Kind::Shake:
    case Kind::Sequence:
        break;
    }
    return 0.0f;
}

} // namespace

// Goes by kind alone: a float tween tied to a node by SetTarget still answers false, so UpdateRoot
// checks that target itself.
bool UsesNode(Kind kind) {
    return kind != Kind::Float && kind != Kind::Sequence;
}

double FullDuration(const Record& record) {
    if (record.loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(record.duration) * record.loops;
}

// For an endless tween of 2 s at position 5, LoopAt gives loop 2 and the result is 6. At exactly 4
// it stays 4, and before the first update (position -1) it is 2, the end of the first loop.
double CompletionTime(const Record& record) {
    if (record.loops >= 0) {
        return FullDuration(record);
    }
    if (record.duration <= 0.0f) {
        return 0.0;
    }
    return (LoopAt(record.position, record.duration) + 1.0) * record.duration;
}

int LoopOfProgress(double loops) {
    // Written as a negation so that NaN also lands in loop 0.
    if (!(loops > 0.0)) {
        return 0;
    }
    // Converting a double beyond the range of int is undefined, so huge counts are capped before
    // the cast.
    if (loops >= double(INT32_MAX)) {
        return INT32_MAX - 1;
    }
    const int whole = static_cast<int>(loops);
    // A whole number belongs to the loop it ends: 2.5 gives 2, but 2.0 gives 1.
    return whole > 0 && whole == loops ? whole - 1 : whole;
}

int LoopAt(double time, double duration) {
    return duration > 0.0 ? LoopOfProgress(time / duration) : 0;
}

// hasCurve must be set only while curve is non-null, since it is dereferenced unchecked. The
// result may leave 0..1, as curve keys can hold any value.
float Ease01(const Record& record, float linear) {
    return record.hasCurve ? record.curve->Evaluate(linear) : EvaluateEase(record.ease, linear);
}

// Start passes record.from as out, so the two may overlap. A getter is user code that may kill the
// tween, which is why Start checks that it is alive afterwards.
bool ReadCurrent(const Record& record, Value& out) {
    if (record.kind == Kind::Float) {
        out.SetScalar(record.getter ? record.getter() : record.from.Scalar());
        return true;
    }
    const Node* node = record.target.Get();
    if (!node) {
        return false;
    }
    switch (record.kind) {
    case Kind::Position:
    case Kind::Jump:
        out.SetVector(node->Position());
        break;
    case Kind::LocalPosition:
    case Kind::Shake:
        out.SetVector(node->LocalPosition());
        break;
    case Kind::PositionAxis:
        out.SetScalar(node->Position()[record.axis]);
        break;
    case Kind::Rotation:
        out.SetRotation(node->Rotation());
        break;
    case Kind::LocalRotation:
        out.SetRotation(node->LocalRotation());
        break;
    case Kind::LocalScale:
        out.SetVector(node->LocalScale());
        break;
    case Kind::Float:
    case Kind::Sequence:
        break;
    }
    return true;
}

// On entry duration holds the speed: a distance of 10 at speed 4 becomes 2.5 s. Clearing
// speedBased marks duration as seconds from here on, so it is not divided again.
void ResolveSpeed(Record& record, const Value& from) {
    const float speed = record.duration;
    if (speed > 0.0f) {
        record.duration = Distance(record, from) / speed;
    } else {
        Log::Warning("Tween: a speed-based tween needs a speed above 0; it completes at once");
        record.duration = 0.0f;
    }
    // A tiny speed can overflow the division to infinity, and a non-finite position spoils the
    // distance; both become a duration of 0.
    if (!std::isfinite(record.duration)) {
        record.duration = 0.0f;
    }
    record.speedBased = false;
}

bool WriteValue(const Record& record, float eased, float linear) {
    if (record.kind == Kind::Float) {
        if (record.setter) {
            // The setter may end this tween, so nothing reads the record after the call.
            record.setter(MixScalar(record.from.Scalar(), record.to.Scalar(), eased));
        }
        return true;
    }
    Node* node = record.target.Get();
    if (!node) {
        return false;
    }
    switch (record.kind) {
    case Kind::Position:
        node->SetPosition(MixVector(record.from.Vector(), record.to.Vector(), eased));
        break;
    case Kind::LocalPosition:
        node->SetLocalPosition(MixVector(record.from.Vector(), record.to.Vector(), eased));
        break;
    case Kind::PositionAxis: {
        // The other two components are read afresh on each write, so tweens on different axes of
        // one node can run together.
        Vec3 position = node->Position();
        position[record.axis] = MixScalar(record.from.Scalar(), record.to.Scalar(), eased);
        node->SetPosition(position);
        break;
    }
    case Kind::Rotation:
        node->SetRotation(MixRotation(record.from.Rotation(), record.to.Rotation(), eased));
        break;
    case Kind::LocalRotation:
        node->SetLocalRotation(MixRotation(record.from.Rotation(), record.to.Rotation(), eased));
        break;
    case Kind::LocalScale:
        node->SetLocalScale(MixVector(record.from.Vector(), record.to.Vector(), eased));
        break;
    case Kind::Jump: {
        // The base follows the ease; each hop is a parabola over an equal share of the time.
        Vec3 point = MixVector(record.from.Vector(), record.to.Vector(), eased);
        // With 2 jumps, linear 0.25 gives phase 0.5 and f 0.5, so the factor 4 * 0.5 * 0.5 is 1
        // and the height is the full jumpPower; at linear 0.5 f is 0 and the point is back on the
        // base.
        if (linear > 0.0f && linear < 1.0f) {
            const float phase = linear * static_cast<float>(record.jumpCount);
            const float f = phase - std::floor(phase);
            point.y += record.jumpPower * 4.0f * f * (1.0f - f);
        }
        node->SetPosition(record.snapping ? Snapped(point) : point);
        break;
    }
    case Kind::Shake: {
        const auto& points = record.shakePoints;
        // Needs at least two points, or the subtraction wraps or leaves no segment; BuildShake
        // makes three or more.
        const size_t segments = points.size() - 1;
        // An overshooting ease is clamped here, since it would otherwise index outside the points.
        const float x = Mathf::Clamp(eased, 0.0f, 1.0f) * static_cast<float>(segments);
        // With 10 segments and eased 1, x is 10 and i is held at 9, so the fraction is 1 and the
        // offset is the last point.
        const size_t i = std::min(static_cast<size_t>(x), segments - 1);
        const Vec3 offset = Vec3::Lerp(points[i], points[i + 1], x - static_cast<float>(i));
        // Added to the stored start and not to the node's current position, so offsets do not pile
        // up.
        const Vec3 point = record.from.Vector() + offset;
        node->SetLocalPosition(record.snapping ? Snapped(point) : point);
        break;
    }
    case Kind::Float:
    case Kind::Sequence:
        break;
    }
    return true;
}

// Zero is a valid duration: Goto then treats the tween as already at its end.
float SanitizedDuration(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

} // namespace Engine::TweenDetail
