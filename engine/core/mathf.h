#pragma once

#include <climits>
#include <cmath>
#include <limits>

// Scalar helpers shared by the whole engine and the game. Angles are in degrees unless a name says
// radians. Everything here is plain IEEE arithmetic, so results do not depend on the platform beyond
// what the standard library's sqrt/floor already guarantee.
namespace Engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The length under which a vector counts as zero (normalising it gives zero) and the default tolerance
// of the approximate comparisons.
inline constexpr float Epsilon = 1e-5f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float Abs(float value) {
    return value < 0.0f ? -value : value;
}
constexpr float Min(float a, float b) {
    return a < b ? a : b;
}
constexpr float Max(float a, float b) {
    return a > b ? a : b;
}

// 1 for zero and positive values, -1 otherwise.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// t is clamped to [0, 1]; the ends return a and b exactly, so a tween or blend finishes on its target.
constexpr float Lerp(float a, float b, float t) {
    if (t <= 0.0f) {
        return a;
    }
    if (t >= 1.0f) {
        return b;
    }
    return a + (b - a) * t;
}

// Where value lies between a and b, clamped to [0, 1]; 0 for an empty range (a == b).
constexpr float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

// Steps current toward target by at most maxDelta and lands exactly on target once within reach.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

// Wraps t into [0, length). Rounding that would give length itself gives 0 instead.
inline float Repeat(float t, float length) {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    float result = t - std::floor(t / length) * length;
    if (result < 0.0f) {
        result = 0.0f;
    }
    if (result >= length) {
        result = 0.0f;
    }
    return result;
}

// Goes 0 → length → 0 as t runs over [0, 2·length), and repeats.
inline float PingPong(float t, float length) {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    const float wrapped = Repeat(t, length * 2.0f);
    return length - Abs(wrapped - length);
}

// The signed shortest turn from current to target, in (-180, 180]; exactly opposite angles give +180.
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

// Blends angles along the shortest turn; t is clamped to [0, 1].
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

// MoveTowards for angles: turns along the shortest way and lands exactly on target (as given, not
// wrapped) once within reach.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (Abs(delta) <= maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

// Rounds to the nearest integer, halves to the even neighbour (0.5 → 0, 1.5 → 2, 2.5 → 2, -0.5 → 0).
// Implemented by hand so the result never depends on the floating-point rounding mode.
inline float Round(float value) {
    if (!std::isfinite(value)) {
        return value;
    }
    const float below = std::floor(value);
    const float fraction = value - below; // exact for floats
    if (fraction < 0.5f) {
        return below;
    }
    if (fraction > 0.5f) {
        return below + 1.0f;
    }
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

// Float to int that saturates at the int range and maps NaN to 0 instead of being undefined.
inline int SaturatingToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0f) {
        return INT_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

inline int RoundToInt(float value) {
    return SaturatingToInt(Round(value));
}
inline int FloorToInt(float value) {
    return SaturatingToInt(std::floor(value));
}
inline int CeilToInt(float value) {
    return SaturatingToInt(std::ceil(value));
}

// True when a and b differ by at most tolerance, scaled up for values larger than 1 in magnitude.
inline bool Approximately(float a, float b, float tolerance = Epsilon) {
    const float scale = Max(1.0f, Max(Abs(a), Abs(b)));
    return Abs(a - b) <= tolerance * scale;
}

// Critically damped spring toward target that takes roughly smoothTime to arrive and never passes it.
// velocity is the caller's state between calls. A deltaTime of zero or less changes nothing.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = Infinity) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Arrived or passed: stop on the target with no velocity left.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

} // namespace Engine::Mathf
