/*
 * Checks the three-component vector and, in a few places, its two-component counterpart:
 * operators, lengths, interpolation, angles, projections and motion towards a target. Exact
 * equality is used where a result must land on an end or a target or where the numbers are exact
 * in float, and a tolerance where rounding is expected. The first test fixes the handedness on
 * which the signs of angles depend.
 */
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

#include "math_print.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vec2;
using Engine::Vec3;
using TestSupport::Near;

TEST(Vec3, AxesFollowTheLeftHandedConvention) {
    // Reversing the operands of a cross product flips its sign, so the order in these two lines is
    // what fixes the convention.
    EXPECT_EQ(Vec3::Cross(Vec3::Up(), Vec3::Forward()), Vec3::Right()) << "up x forward is right";
    EXPECT_EQ(Vec3::Cross(Vec3::Forward(), Vec3::Right()), Vec3::Up());
    EXPECT_EQ(-Vec3::Right(), Vec3::Left());
    EXPECT_EQ(-Vec3::Up(), Vec3::Down());
    EXPECT_EQ(-Vec3::Forward(), Vec3::Back());
    EXPECT_EQ(Vec3::One() - Vec3::One(), Vec3::Zero());
}

TEST(Vec3, OperatorsWorkComponentWise) {
    Vec3 v{1, 2, 3};
    EXPECT_EQ((v + Vec3{1, 1, 1}), (Vec3{2, 3, 4}));
    EXPECT_EQ((v - Vec3{1, 1, 1}), (Vec3{0, 1, 2}));
    EXPECT_EQ(v * 2, (Vec3{2, 4, 6}));
    EXPECT_EQ(2 * v, (Vec3{2, 4, 6}));
    EXPECT_EQ(v / 2, (Vec3{0.5f, 1, 1.5f}));
    EXPECT_EQ(Vec3::Scale(v, {2, 0, -1}), (Vec3{2, 0, -3}));
    // The steps give (2, 3, 4), then (4, 6, 8), then (3, 5, 7), and dividing by 1 keeps that.
    v += {1, 1, 1};
    v *= 2;
    v -= {1, 1, 1};
    v /= 1;
    EXPECT_EQ(v, (Vec3{3, 5, 7}));
    v[1] = 9;
    EXPECT_EQ(v[0], 3);
    EXPECT_EQ(v[1], 9);
    EXPECT_EQ(v[2], 7);
    // Equality has no tolerance: a difference of 0.0001 already makes the vectors unequal.
    // Approximately is the tolerant form.
    EXPECT_NE(v, (Vec3{3, 9, 7.0001f}));
    EXPECT_EQ(Vec3::Min({1, 5, -2}, {3, 0, -1}), (Vec3{1, 0, -2}));
    EXPECT_EQ(Vec3::Max({1, 5, -2}, {3, 0, -1}), (Vec3{3, 5, -1}));
}

TEST(Vec3, NormalisesToUnitLengthAndTinyVectorsToZero) {
    EXPECT_FLOAT_EQ((Vec3{3, 4, 0}).Magnitude(), 5);
    EXPECT_FLOAT_EQ((Vec3{3, 4, 0}).SqrMagnitude(), 25);
    EXPECT_TRUE(Near((Vec3{0, 3, 4}).Normalized(), {0, 0.6f, 0.8f}, 1e-6f));
    EXPECT_EQ(Vec3::Zero().Normalized(), Vec3::Zero());
    // A vector this short counts as having no usable direction and becomes zero, so callers must
    // expect a result that is not of unit length.
    EXPECT_EQ((Vec3{1e-6f, 0, 0}).Normalized(), Vec3::Zero());
    EXPECT_EQ((Vec2{0, 0}).Normalized(), Vec2::Zero());
    EXPECT_FLOAT_EQ((Vec2{3, 4}).Normalized().Magnitude(), 1);
}

TEST(Vec3, LerpClampsAndHitsItsEndsExactly) {
    // The components differ widely in size, so a + (b - a) * 1 may round to something other than
    // b. The ends must be exact all the same.
    const Vec3 a{0.1f, -3.7f, 1e5f};
    const Vec3 b{0.3f, 2.9f, -7.25f};
    EXPECT_EQ(Vec3::Lerp(a, b, 0), a);
    EXPECT_EQ(Vec3::Lerp(a, b, 1), b);
    EXPECT_EQ(Vec3::Lerp(a, b, -2), a);
    EXPECT_EQ(Vec3::Lerp(a, b, 3), b);
    EXPECT_TRUE(Near(Vec3::Lerp({0, 0, 0}, {10, 20, 30}, 0.25f), {2.5f, 5, 7.5f}));
    EXPECT_TRUE(Near(Vec3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, 1.5f), {15, 30, 45}));
    EXPECT_EQ(Vec2::Lerp({1, 2}, {5, 7}, 4), (Vec2{5, 7}));
}

TEST(Vec3, MoveTowardsStepsByTheDeltaAndLandsExactlyOnTheTarget) {
    const Vec3 target{0.3f, 0.7f, -1.1f};
    Vec3 current{10, -4, 2};
    int steps = 0;
    // The start is about 11.2 away, which is not a whole number of 0.37 steps, so the last step is
    // shorter and must land exactly for the loop to end before its limit.
    while (current != target && steps < 1000) {
        const float before = Vec3::Distance(current, target);
        current = Vec3::MoveTowards(current, target, 0.37f);
        const float after = Vec3::Distance(current, target);
        ASSERT_LT(after, before);
        ASSERT_TRUE(after == 0 || Engine::Mathf::Approximately(before - after, 0.37f, 1e-4f));
        ++steps;
    }
    EXPECT_EQ(current, target);
    EXPECT_EQ(Vec3::MoveTowards(target, target, 1), target);
    EXPECT_EQ(Vec2::MoveTowards({0, 0}, {3, 4}, 5), (Vec2{3, 4}));
    // The distance is 5, so a step of 2.5 covers half of it.
    EXPECT_EQ(Vec2::MoveTowards({0, 0}, {3, 4}, 2.5f), (Vec2{1.5f, 2}));
}

TEST(Vec3, AnglesProjectionsAndDistances) {
    EXPECT_FLOAT_EQ(Vec3::Angle(Vec3::Forward(), Vec3::Right()), 90);
    EXPECT_FLOAT_EQ(Vec3::Angle(Vec3::Forward(), Vec3::Back()), 180);
    EXPECT_FLOAT_EQ(Vec3::Angle({1, 0, 1}, {1, 0, 0}), 45);
    EXPECT_EQ(Vec3::Angle(Vec3::Zero(), Vec3::Right()), 0);
    // The cosine of such a small angle rounds to 1 in float, so acos would give 0. The tight
    // tolerance demands a method that keeps tiny angles.
    EXPECT_NEAR(Vec3::Angle({1, 0, 0}, {1, 1e-4f, 0}), 1e-4f * Engine::Mathf::Rad2Deg, 1e-6f);
    // Seen about up, the turn from forward to right is positive, and swapping right for left
    // changes only the sign.
    EXPECT_FLOAT_EQ(Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Up()), 90);
    EXPECT_FLOAT_EQ(Vec3::SignedAngle(Vec3::Forward(), Vec3::Left(), Vec3::Up()), -90);

    // The dot product is 8 and the squared length 4, so the axis is scaled by 2 to give (0, 4, 0);
    // its own length has no effect. A zero axis gives zero and avoids the division.
    EXPECT_EQ(Vec3::Project({3, 4, 5}, {0, 2, 0}), (Vec3{0, 4, 0}));
    EXPECT_EQ(Vec3::Project({3, 4, 5}, Vec3::Zero()), Vec3::Zero());
    EXPECT_EQ(Vec3::ProjectOnPlane({3, 4, 5}, Vec3::Up()), (Vec3{3, 0, 5}));
    // The length is 50, so the vector is scaled by 0.1 and keeps its direction. The shorter vector
    // below is left unchanged.
    EXPECT_TRUE(Near(Vec3::ClampMagnitude({0, 30, 40}, 5), {0, 3, 4}));
    EXPECT_EQ(Vec3::ClampMagnitude({0, 3, 0}, 5), (Vec3{0, 3, 0}));
    EXPECT_FLOAT_EQ(Vec3::Distance({1, 1, 1}, {1, 4, 5}), 5);
    EXPECT_FLOAT_EQ(Vec3::SqrDistance({1, 1, 1}, {1, 4, 5}), 25);
    EXPECT_FLOAT_EQ(Vec3::Dot({1, 2, 3}, {4, -5, 6}), 12);
    EXPECT_FLOAT_EQ(Vec2::Distance({0, 0}, {3, 4}), 5);
    EXPECT_FLOAT_EQ(Vec2::Dot({1, 2}, {3, 4}), 11);
    EXPECT_EQ(Vec2::Scale({1, 2}, {3, 4}), (Vec2{3, 8}));

    EXPECT_TRUE(Vec3::Approximately({1, 2, 3}, {1, 2, 3.000001f}));
    EXPECT_FALSE(Vec3::Approximately({1, 2, 3}, {1, 2, 3.001f}));
}

TEST(Vec3, SmoothDampApproachesWithoutOvershootingAndArrives) {
    const Vec3 target{10, 0, -5};
    Vec3 current{};
    Vec3 velocity{};
    float previous = Vec3::Distance(current, target);
    for (int frame = 0; frame < 600; ++frame) {
        // The velocity vector is updated by each call and has to be kept between frames.
        current = Vec3::SmoothDamp(current, target, velocity, 0.3f, 1.0f / 60);
        const float distance = Vec3::Distance(current, target);
        ASSERT_LE(distance, previous) << "frame " << frame;
        // The motion starts at the origin, so target is also the direction of travel. A negative
        // dot product would mean the remaining offset points backwards.
        ASSERT_GE(Vec3::Dot(target - current, target), 0) << "passed the target on frame " << frame;
        previous = distance;
    }
    EXPECT_TRUE(Near(current, target, 1e-3f));

    velocity = {};
    const Vec3 limited = Vec3::SmoothDamp({}, {100, 0, 0}, velocity, 1, 0.1f, 2);
    EXPECT_LE(limited.Magnitude(), 2 * 0.1f + 1e-4f) << "max speed limits the step";
    // The velocity still holds what the limited call left in it, yet with no time passed the
    // position stays put.
    EXPECT_EQ(Vec3::SmoothDamp({1, 2, 3}, target, velocity, 0.3f, 0), (Vec3{1, 2, 3}));
}

} // namespace
