#pragma once

#include "engine/core/bounds.h"
#include "engine/core/quat.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "game/utilities/float_range.h"
#include "game/utilities/int_range.h"
#include "game/utilities/quaternion_range.h"
#include "game/utilities/vector2_range.h"
#include "game/utilities/vector3_range.h"

namespace Others {

// Interpolation over the range records and random points in a box. Every Lerp clamps its time to
// [0, 1] and lands exactly on min at 0 and on max at 1.
class Range {
public:
    Range() = delete;

    // Three float draws from the shared random source, x, y, z, each between the box's min and max.
    static Engine::Vec3 Random(const Engine::Bounds& box);

    static float Lerp(const FloatRange& range, float time);
    // clamp01((value - min) / (max - min)); 0 for an empty range. A reversed range maps min to 0 too.
    static float InverseLerp(const FloatRange& range, float value);
    static float Lerp(const IntRange& range, float time);
    static float InverseLerp(const IntRange& range, float value);

    static Engine::Vec2 Lerp(const Vector2Range& range, float time);
    // The projection of value onto the segment min..max, as a fraction of it: not clamped, so points
    // beyond the ends give values below 0 or above 1; 0 when min equals max.
    static float InverseLerp(const Vector2Range& range, Engine::Vec2 value);
    static Engine::Vec3 Lerp(const Vector3Range& range, float time);
    static float InverseLerp(const Vector3Range& range, Engine::Vec3 value);

    // The engine's normalised linear blend from min to max.
    static Engine::Quat Lerp(const QuaternionRange& range, float time);
};

} // namespace Others
