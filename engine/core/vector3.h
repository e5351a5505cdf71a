#pragma once

#include "engine/core/mathf.h"

#include <cassert>
#include <cmath>

namespace Engine {

// A point or direction in the world: +x right, +y up, +z forward (left-handed). Plain aggregate, so
// Vec3{1, 2, 3} and designated initialisers work.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }

    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }
    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector in the same direction; a vector shorter than Mathf::Epsilon gives zero.
    Vec3 Normalized() const;

    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr float SqrDistance(Vec3 a, Vec3 b) {
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return dx * dx + dy * dy + dz * dz;
    }
    static float Distance(Vec3 a, Vec3 b) { return std::sqrt(SqrDistance(a, b)); }
    static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
        return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t),
                Mathf::LerpUnclamped(a.z, b.z, t)};
    }
    // t clamped to [0, 1]; the ends give a and b exactly.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        return {Mathf::Lerp(a.x, b.x, t), Mathf::Lerp(a.y, b.y, t), Mathf::Lerp(a.z, b.z, t)};
    }
    // Moves at most maxDistanceDelta along the straight line, landing exactly on target within reach.
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Unsigned angle between two directions in degrees (0..180); 0 when either is zero.
    static float Angle(Vec3 from, Vec3 to);
    // Angle from `from` to `to` seen around `axis`: positive when the turn is clockwise looking along it.
    static float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
    // The part of v along onNormal; zero when onNormal is (nearly) zero.
    static Vec3 Project(Vec3 v, Vec3 onNormal);
    // v with its part along planeNormal removed.
    static Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
    static Vec3 ClampMagnitude(Vec3 v, float maxLength);
    static constexpr Vec3 Min(Vec3 a, Vec3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vec3 Max(Vec3 a, Vec3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // True when the points are at most eps apart.
    static constexpr bool Approximately(Vec3 a, Vec3 b, float eps = Mathf::Epsilon) {
        return SqrDistance(a, b) <= eps * eps;
    }
    // Critically damped spring toward target, like Mathf::SmoothDamp, moving along the line to the
    // target; never passes it. velocity is the caller's state between calls.
    static Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                           float maxSpeed = Mathf::Infinity);
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vec3 operator-(Vec3 a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vec3 operator*(Vec3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vec3 operator*(float s, Vec3 a) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vec3 operator/(Vec3 a, float s) {
    return {a.x / s, a.y / s, a.z / s};
}
// Exact comparison; use Vec3::Approximately for computed values.
constexpr bool operator==(Vec3 a, Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(Vec3 a, Vec3 b) {
    return !(a == b);
}

inline Vec3 Vec3::Normalized() const {
    const float length = Magnitude();
    if (length < Mathf::Epsilon) {
        return Zero();
    }
    return *this / length;
}

inline Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    const Vec3 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    const float distance = std::sqrt(sqrDistance);
    return current + toTarget / distance * maxDistanceDelta;
}

inline float Vec3::Angle(Vec3 from, Vec3 to) {
    // atan2 of |cross| and dot stays accurate for tiny and near-opposite angles, unlike acos of the dot.
    if (from.SqrMagnitude() < Mathf::Epsilon * Mathf::Epsilon ||
        to.SqrMagnitude() < Mathf::Epsilon * Mathf::Epsilon) {
        return 0.0f;
    }
    const float sine = Cross(from, to).Magnitude();
    const float cosine = Dot(from, to);
    return std::atan2(sine, cosine) * Mathf::Rad2Deg;
}

inline float Vec3::SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float angle = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

inline Vec3 Vec3::Project(Vec3 v, Vec3 onNormal) {
    const float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < Mathf::Epsilon * Mathf::Epsilon) {
        return Zero();
    }
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

inline Vec3 Vec3::ProjectOnPlane(Vec3 v, Vec3 planeNormal) {
    return v - Project(v, planeNormal);
}

inline Vec3 Vec3::ClampMagnitude(Vec3 v, float maxLength) {
    if (v.SqrMagnitude() > maxLength * maxLength) {
        return v.Normalized() * maxLength;
    }
    return v;
}

inline Vec3 Vec3::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                             float maxSpeed) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 originalTarget = target;
    const Vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 output = target + (change + temp) * decay;
    // Arrived or passed: the step ended on the far side of the target.
    if (Dot(originalTarget - current, output - originalTarget) >= 0.0f) {
        output = originalTarget;
        velocity = Zero();
    }
    return output;
}

// Integer grid position (cells, counts).
struct Vec3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vec3 ToVec3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
};

constexpr Vec3Int operator+(Vec3Int a, Vec3Int b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3Int operator-(Vec3Int a, Vec3Int b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr bool operator==(Vec3Int a, Vec3Int b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(Vec3Int a, Vec3Int b) {
    return !(a == b);
}

} // namespace Engine
