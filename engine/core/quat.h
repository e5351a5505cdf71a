#pragma once

#include "engine/core/mathf.h"
#include "engine/core/vector3.h"

#include <cmath>

namespace Engine {

// A rotation as a unit quaternion (x, y, z, w).
//
// Conventions: +x right, +y up, +z forward, left-handed. Euler angles are in degrees with x = pitch,
// y = yaw, z = roll, applied roll first, then pitch, then yaw (Euler(p, y, r) = yaw * pitch * roll).
// A positive yaw turns +z toward +x, a positive pitch turns forward toward -y (looks down), a positive
// roll turns +x toward +y. EulerAngles() reads each angle back in [0, 360).
struct Quat {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }

    static Quat Euler(float pitchX, float yawY, float rollZ);
    static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Pitch, yaw and roll in [0, 360) that rebuild this rotation through Euler. Near straight up or down
    // (pitch 90 or 270) roll is folded into yaw and read as 0.
    Vec3 EulerAngles() const;

    // Rotation by degrees around axis by the left-hand rule (AngleAxis(90, Up) turns +z to +x); a zero
    // axis gives Identity.
    static Quat AngleAxis(float degrees, Vec3 axis);
    // The rotation whose forward is `forward` and whose up is as close to `up` as possible. A zero
    // forward gives Identity; an up parallel to forward is replaced by the shortest turn from +z.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // The shortest rotation that turns the direction `from` into the direction `to`.
    static Quat FromToRotation(Vec3 from, Vec3 to);
    // Turns from toward to by at most maxDegrees, landing exactly on `to` when within reach and never
    // passing it. maxDegrees of zero or less leaves `from` unchanged.
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
    // The angle between two rotations in degrees, 0..180.
    static float Angle(Quat a, Quat b);
    static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Normalised linear blend along the shorter way; t clamped to [0, 1].
    static Quat Lerp(Quat a, Quat b, float t);
    static Quat LerpUnclamped(Quat a, Quat b, float t);
    // Constant-speed blend along the shorter way; t clamped to [0, 1].
    static Quat Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quat SlerpUnclamped(Quat a, Quat b, float t);

    // The opposite rotation; Identity for a zero quaternion.
    Quat Inverse() const;
    // Unit length; Identity for a (nearly) zero quaternion.
    Quat Normalized() const;

    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;
};

// Composition: (a * b) applies b first, then a.
constexpr Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q is taken to be unit length).
constexpr Vec3 operator*(Quat q, Vec3 v) {
    const Vec3 axis{q.x, q.y, q.z};
    const Vec3 t = 2.0f * Vec3::Cross(axis, v);
    return v + q.w * t + Vec3::Cross(axis, t);
}

// Exact comparison; use Quat::Angle for computed rotations (q and -q are the same rotation).
constexpr bool operator==(Quat a, Quat b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(Quat a, Quat b) {
    return !(a == b);
}

inline Vec3 Quat::Forward() const {
    return *this * Vec3::Forward();
}
inline Vec3 Quat::Right() const {
    return *this * Vec3::Right();
}
inline Vec3 Quat::Up() const {
    return *this * Vec3::Up();
}

} // namespace Engine
