/*
 * A plain value type for rectangles, usable in constant expressions, that stores a corner and a
 * size and derives the other corner, the centre and point tests from them.
 */
#pragma once

#include "engine/core/vector2.h"

namespace Engine {

// An axis-aligned rectangle: its minimum corner (x, y) and its size. Edges count as inside.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // The corners are not put in order: a max below min gives a negative size, and Contains then
    // accepts no point.
    static constexpr Rect FromMinMax(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
};

// Compares exactly, without tolerance, so results of different float arithmetic may differ; a NaN
// member makes a rectangle unequal even to itself.
constexpr bool operator==(Rect a, Rect b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(Rect a, Rect b) {
    return !(a == b);
}

} // namespace Engine
