#pragma once

#include "engine/core/quat.h"
#include "engine/core/vector3.h"

#include <array>
#include <cmath>

namespace Engine {

// A 4 x 4 matrix in OpenGL's column-major order, for the window's shaders only.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
    float At(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
    const float* Data() const { return m.data(); }

    // Translation * rotation * scale: a node's world placement.
    static Mat4 Placement(Vec3 position, Quat rotation, Vec3 scale) {
        Mat4 r;
        const Vec3 x = rotation * Vec3{scale.x, 0, 0};
        const Vec3 y = rotation * Vec3{0, scale.y, 0};
        const Vec3 z = rotation * Vec3{0, 0, scale.z};
        r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
        return r;
    }
    // The world as a camera at position with rotation sees it (looking along its +z, +y up).
    static Mat4 View(Vec3 position, Quat rotation) {
        const Quat inverse = rotation.Inverse();
        const Vec3 x = inverse * Vec3::Right();
        const Vec3 y = inverse * Vec3::Up();
        const Vec3 z = inverse * Vec3::Forward();
        const Vec3 t = inverse * (Vec3{-position.x, -position.y, -position.z});
        Mat4 r;
        r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
        return r;
    }
    // A perspective projection of a view looking along +z (vertical field of view in degrees), depth
    // mapped to OpenGL's -1..1 between the clip planes.
    static Mat4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
        const float f = 1.0f / std::tan(fovDegrees * 0.5f * 3.14159265f / 180.0f);
        Mat4 r;
        r.m = {f / aspect,
               0,
               0,
               0,
               0,
               f,
               0,
               0,
               0,
               0,
               (farPlane + nearPlane) / (farPlane - nearPlane),
               1,
               0,
               0,
               -2.0f * farPlane * nearPlane / (farPlane - nearPlane),
               0};
        return r;
    }
    static Mat4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
        Mat4 r;
        r.m = {1.0f / (halfHeight * aspect),
               0,
               0,
               0,
               0,
               1.0f / halfHeight,
               0,
               0,
               0,
               0,
               2.0f / (farPlane - nearPlane),
               0,
               0,
               0,
               -(farPlane + nearPlane) / (farPlane - nearPlane),
               1};
        return r;
    }
    // Pixels from the bottom-left of a width x height screen to clip space; z is dropped (an element placed
    // at a world point keeps the point's depth there).
    static Mat4 ScreenPixels(float width, float height) {
        Mat4 r;
        r.m = {2.0f / width, 0, 0, 0, 0, 2.0f / height, 0, 0, 0, 0, 0, 0, -1, -1, 0, 1};
        return r;
    }
};

inline Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += a.At(row, k) * b.At(k, column);
            }
            r.At(row, column) = sum;
        }
    }
    return r;
}

} // namespace Engine
