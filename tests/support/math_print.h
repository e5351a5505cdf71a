/*
 * Gives GoogleTest a way to print the engine's math types and adds tolerant comparisons for
 * positions and rotations. The comparisons return an assertion result, so a failed EXPECT_TRUE
 * shows both values through these printers.
 */
#pragma once

#include "engine/core/quat.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable GoogleTest failure messages for the math types, and rotation comparison that treats q and
// -q as the same rotation.
namespace Engine {

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stay in the
// namespace of the types they print.
inline void PrintTo(Vec2 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(Vec3 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(Quat q, std::ostream* os) {
    *os << "Quat(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ") euler ";
    PrintTo(q.EulerAngles(), os);
}

} // namespace Engine

namespace TestSupport {

// The limit applies to the straight-line distance, not to each axis, and is inclusive. Being off
// by 0.00008 on two axes gives about 0.000113, which fails the default. A NaN distance fails too,
// since the comparison is then false.
inline ::testing::AssertionResult Near(Engine::Vec3 actual, Engine::Vec3 expected, float tolerance = 1e-4f) {
    if (Engine::Vec3::Distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                         << " of " << ::testing::PrintToString(expected);
}

// Same rotation within toleranceDegrees.
inline ::testing::AssertionResult SameRotation(Engine::Quat actual, Engine::Quat expected,
                                               float toleranceDegrees = 0.01f) {
    const float angle = Engine::Quat::Angle(actual, expected);
    if (angle <= toleranceDegrees) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is " << angle
                                         << " degrees from " << ::testing::PrintToString(expected);
}

} // namespace TestSupport
