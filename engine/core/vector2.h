#pragma once

#include "engine/core/mathf.h"

#include <cmath>

namespace Engine {

// A 2D point or direction (screen positions, UI sizes, ranges across a lane). Plain aggregate.
struct Vec2 {
    float x = 0;
    float y = 0;

    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Down() { return {0, -1}; }
    static constexpr Vec2 Left() { return {-1, 0}; }
    static constexpr Vec2 Right() { return {1, 0}; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector in the same direction; a vector shorter than Mathf::Epsilon gives zero.
    Vec2 Normalized() const;

    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vec2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr float SqrDistance(Vec2 a, Vec2 b) {
        const float dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy;
    }
    static float Distance(Vec2 a, Vec2 b) { return std::sqrt(SqrDistance(a, b)); }
    static constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) {
        return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t)};
    }
    // t clamped to [0, 1]; the ends give a and b exactly.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        return {Mathf::Lerp(a.x, b.x, t), Mathf::Lerp(a.y, b.y, t)};
    }
    // Moves at most maxDistanceDelta along the straight line, landing exactly on target within reach.
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta);
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vec2 Min(Vec2 a, Vec2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vec2 Max(Vec2 a, Vec2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // True when the points are at most eps apart.
    static constexpr bool Approximately(Vec2 a, Vec2 b, float eps = Mathf::Epsilon) {
        return SqrDistance(a, b) <= eps * eps;
    }
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator-(Vec2 a) {
    return {-a.x, -a.y};
}
constexpr Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
constexpr Vec2 operator*(float s, Vec2 a) {
    return {a.x * s, a.y * s};
}
constexpr Vec2 operator/(Vec2 a, float s) {
    return {a.x / s, a.y / s};
}
// Exact comparison; use Vec2::Approximately for computed values.
constexpr bool operator==(Vec2 a, Vec2 b) {
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(Vec2 a, Vec2 b) {
    return !(a == b);
}

inline Vec2 Vec2::Normalized() const {
    const float length = Magnitude();
    if (length < Mathf::Epsilon) {
        return Zero();
    }
    return *this / length;
}

inline Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta) {
    const Vec2 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

// Integer 2D position (grid cells, array sizes).
struct Vec2Int {
    int x = 0;
    int y = 0;

    constexpr Vec2 ToVec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

constexpr Vec2Int operator+(Vec2Int a, Vec2Int b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2Int operator-(Vec2Int a, Vec2Int b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr bool operator==(Vec2Int a, Vec2Int b) {
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(Vec2Int a, Vec2Int b) {
    return !(a == b);
}

} // namespace Engine
