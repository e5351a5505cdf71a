#include "engine/core/quat.h"

namespace Engine {

namespace {

// Below this |cos(pitch)| the rotation looks (almost) straight up or down, yaw and roll turn about the
// same axis and only their difference is defined.
constexpr double GimbalCosine = 1e-9;

Quat Scaled(Quat q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

Quat Added(Quat a, Quat b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

Quat Negated(Quat q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// The rotation whose local axes are the given orthonormal world directions (matrix columns).
Quat FromBasis(Vec3 right, Vec3 up, Vec3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float WrapDegrees(float degrees) {
    return Mathf::Repeat(degrees, 360.0f);
}

} // namespace

Quat Quat::Euler(float pitchX, float yawY, float rollZ) {
    // Composed in double so that the result is the float nearest the exact rotation.
    constexpr double halfDegreeInRadians = 3.14159265358979323846 / 360.0;
    const double sp = std::sin(pitchX * halfDegreeInRadians), cp = std::cos(pitchX * halfDegreeInRadians);
    const double sy = std::sin(yawY * halfDegreeInRadians), cy = std::cos(yawY * halfDegreeInRadians);
    const double sr = std::sin(rollZ * halfDegreeInRadians), cr = std::cos(rollZ * halfDegreeInRadians);
    // yaw * pitch * roll written out.
    return {static_cast<float>(cy * sp * cr + sy * cp * sr), static_cast<float>(sy * cp * cr - cy * sp * sr),
            static_cast<float>(cy * cp * sr - sy * sp * cr), static_cast<float>(cy * cp * cr + sy * sp * sr)};
}

Vec3 Quat::EulerAngles() const {
    // Read in double: near straight up or down yaw and roll come from matrix entries scaled by
    // cos(pitch), and float rounding there would turn into visible angle errors.
    double qx = x, qy = y, qz = z, qw = w;
    const double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (length < Mathf::Epsilon) {
        return Vec3::Zero();
    }
    qx /= length;
    qy /= length;
    qz /= length;
    qw /= length;
    // Entries of the rotation matrix R = Ry(yaw) * Rx(pitch) * Rz(roll) that the angles are read from.
    const double r02 = 2.0 * (qx * qz + qy * qw);
    const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double r10 = 2.0 * (qx * qy + qz * qw);
    const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double r12 = 2.0 * (qy * qz - qx * qw);
    const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double r20 = 2.0 * (qx * qz - qy * qw);

    // atan2 over the cosine keeps pitch accurate right up to ±90, where asin is not.
    const double cosPitch = std::hypot(r10, r11);
    const double pitch = std::atan2(-r12, cosPitch);
    double yaw;
    double roll;
    if (cosPitch > GimbalCosine) {
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        yaw = std::atan2(-r20, r00);
        roll = 0.0;
    }
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(static_cast<float>(pitch * toDegrees)),
            WrapDegrees(static_cast<float>(yaw * toDegrees)),
            WrapDegrees(static_cast<float>(roll * toDegrees))};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = axis.Normalized();
    if (unit == Vec3::Zero()) {
        return Identity();
    }
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.Normalized();
    if (f == Vec3::Zero()) {
        return Identity();
    }
    const Vec3 right = Vec3::Cross(up, f).Normalized();
    if (right == Vec3::Zero()) {
        return FromToRotation(Vec3::Forward(), f);
    }
    return FromBasis(right, Vec3::Cross(f, right), f);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 f = from.Normalized();
    const Vec3 t = to.Normalized();
    if (f == Vec3::Zero() || t == Vec3::Zero()) {
        return Identity();
    }
    // Half of the turn is the turn onto the halfway direction: q = (f × h, f · h). Accurate except when
    // the directions are (nearly) opposite, where the halfway direction vanishes.
    const Vec3 halfway = (f + t).Normalized();
    if (halfway == Vec3::Zero()) {
        Vec3 axis = Vec3::Cross(Vec3::Right(), f);
        if (axis.SqrMagnitude() < 1e-6f) {
            axis = Vec3::Cross(Vec3::Up(), f);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vec3 axis = Vec3::Cross(f, halfway);
    return Quat{axis.x, axis.y, axis.z, Vec3::Dot(f, halfway)}.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    // The relative rotation conj(a) * b, in double: float products are exact there, so identical (or
    // negated) inputs give exactly 0. Its angle from atan2(|vector part|, |w|) stays accurate for tiny
    // angles, where acos of the dot product loses most of its digits.
    const double ax = a.x, ay = a.y, az = a.z, aw = a.w;
    const double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    const double rx = (aw * bx - ax * bw) + (-ay * bz + az * by);
    const double ry = (aw * by - ay * bw) + (-az * bx + ax * bz);
    const double rz = (aw * bz - az * bw) + (-ax * by + ay * bx);
    const double rw = (aw * bw + ax * bx) + (ay * by + az * bz);
    const double sine = std::sqrt(rx * rx + ry * ry + rz * rz);
    if (sine == 0.0) {
        return 0.0f;
    }
    return static_cast<float>(2.0 * std::atan2(sine, std::fabs(rw)) * 180.0 / 3.14159265358979323846);
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    if (!(maxDegrees > 0.0f)) {
        return from;
    }
    if (maxDegrees >= angle) {
        return to;
    }
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quat Quat::LerpUnclamped(Quat a, Quat b, float t) {
    if (Dot(a, b) < 0.0f) {
        b = Negated(b);
    }
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
    a = a.Normalized();
    b = b.Normalized();
    double cosine = Dot(a, b);
    if (cosine < 0.0) {
        b = Negated(b);
        cosine = -cosine;
    }
    // Nearly the same rotation: the arc is a straight line to float precision.
    if (cosine > 0.9995) {
        return LerpUnclamped(a, b, t);
    }
    const double theta = std::acos(cosine);
    const double sine = std::sin(theta);
    const float weightA = static_cast<float>(std::sin((1.0 - t) * theta) / sine);
    const float weightB = static_cast<float>(std::sin(t * theta) / sine);
    return Added(Scaled(a, weightA), Scaled(b, weightB)).Normalized();
}

Quat Quat::Inverse() const {
    const float sqrLength = Dot(*this, *this);
    if (sqrLength < Mathf::Epsilon * Mathf::Epsilon) {
        return Identity();
    }
    return {-x / sqrLength, -y / sqrLength, -z / sqrLength, w / sqrLength};
}

Quat Quat::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < Mathf::Epsilon) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

} // namespace Engine
