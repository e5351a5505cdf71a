/*
 * Maps a fraction to a point of a range and a value back to a fraction. Scalar ranges go straight
 * to the engine's maths, with integer ends converted to float, so a blend can fall between two
 * integers. The vector inverses project the value onto the segment through one shared helper.
 */
#include "game/utilities/range.h"

#include "engine/core/mathf.h"
#include "engine/core/random.h"

namespace Others {

namespace {

// dot(offset, span) / dot(span, span), with a zero-length span giving 0 instead of a division by zero.
float Projection(float offsetDotSpan, float spanDotSpan) {
    // The negated comparison also catches NaN, which is not greater than zero, so such a span
    // gives 0 as well.
    if (!(spanDotSpan > 0.0f)) {
        return 0.0f;
    }
    return offsetDotSpan / spanDotSpan;
}

} // namespace

Engine::Vec3 Range::Random(const Engine::Bounds& box) {
    return Vector3Range(box.Min(), box.Max()).Random();
}

float Range::Lerp(const FloatRange& range, float time) {
    return Engine::Mathf::Lerp(range.min, range.max, time);
}

float Range::InverseLerp(const FloatRange& range, float value) {
    return Engine::Mathf::InverseLerp(range.min, range.max, value);
}

float Range::Lerp(const IntRange& range, float time) {
    return Engine::Mathf::Lerp(static_cast<float>(range.min), static_cast<float>(range.max), time);
}

float Range::InverseLerp(const IntRange& range, float value) {
    return Engine::Mathf::InverseLerp(static_cast<float>(range.min), static_cast<float>(range.max), value);
}

Engine::Vec2 Range::Lerp(const Vector2Range& range, float time) {
    return Engine::Vec2::Lerp(range.min, range.max, time);
}

float Range::InverseLerp(const Vector2Range& range, Engine::Vec2 value) {
    const Engine::Vec2 span = range.max - range.min;
    // For min (0, 0), max (4, 0) and value (1, 3) the dots are 4 and 16, giving 0.25; the offset
    // across the segment has no effect.
    return Projection(Engine::Vec2::Dot(value - range.min, span), Engine::Vec2::Dot(span, span));
}

Engine::Vec3 Range::Lerp(const Vector3Range& range, float time) {
    return Engine::Vec3::Lerp(range.min, range.max, time);
}

float Range::InverseLerp(const Vector3Range& range, Engine::Vec3 value) {
    const Engine::Vec3 span = range.max - range.min;
    return Projection(Engine::Vec3::Dot(value - range.min, span), Engine::Vec3::Dot(span, span));
}

Engine::Quat Range::Lerp(const QuaternionRange& range, float time) {
    return Engine::Quat::Lerp(range.min, range.max, time);
}

} // namespace Others
