#pragma once

#include "engine/core/vector3.h"

namespace Engine {

// An axis-aligned box given by its centre and half-size. Faces count as inside, so a flat or
// zero-size box still contains the points on it.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    // The box spanning two corners given in any order.
    static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) {
        const Vec3 low = Vec3::Min(min, max);
        const Vec3 high = Vec3::Max(min, max);
        return {(low + high) * 0.5f, (high - low) * 0.5f};
    }

    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }
    constexpr Vec3 Size() const { return extents * 2.0f; }

    constexpr void SetMinMax(Vec3 min, Vec3 max) { *this = FromMinMax(min, max); }

    constexpr bool Contains(Vec3 point) const {
        const Vec3 low = Min(), high = Max();
        return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y &&
               point.z >= low.z && point.z <= high.z;
    }

    // Grows the box just enough to hold the point.
    constexpr void Encapsulate(Vec3 point) { SetMinMax(Vec3::Min(Min(), point), Vec3::Max(Max(), point)); }
    // Grows the box just enough to hold the other box.
    constexpr void Encapsulate(Bounds other) {
        SetMinMax(Vec3::Min(Min(), other.Min()), Vec3::Max(Max(), other.Max()));
    }
    // Grows the box by amount in total along each axis (half on each side).
    constexpr void Expand(float amount) { extents += Vec3{amount, amount, amount} * 0.5f; }

    // True when the boxes overlap or touch.
    constexpr bool Intersects(Bounds other) const {
        const Vec3 low = Min(), high = Max();
        const Vec3 otherLow = other.Min(), otherHigh = other.Max();
        return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y && high.y >= otherLow.y &&
               low.z <= otherHigh.z && high.z >= otherLow.z;
    }

    // The point of the box nearest to point (point itself when inside).
    constexpr Vec3 ClosestPoint(Vec3 point) const {
        const Vec3 low = Min(), high = Max();
        return {Mathf::Clamp(point.x, low.x, high.x), Mathf::Clamp(point.y, low.y, high.y),
                Mathf::Clamp(point.z, low.z, high.z)};
    }

    // Squared distance from point to the box; 0 inside.
    constexpr float SqrDistance(Vec3 point) const { return Vec3::SqrDistance(point, ClosestPoint(point)); }
};

constexpr bool operator==(Bounds a, Bounds b) {
    return a.center == b.center && a.extents == b.extents;
}
constexpr bool operator!=(Bounds a, Bounds b) {
    return !(a == b);
}

} // namespace Engine
