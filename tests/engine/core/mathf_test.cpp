/*
 * Checks the scalar maths helpers: rounding, angles in degrees, interpolation, stepping towards a
 * target, wrapping and damped motion. Where a helper promises to land on an end or a target, the
 * check uses exact equality, because callers may loop until the values are equal. Edge inputs such
 * as NaN, huge floats, empty ranges and a zero time step have fixed results here.
 */
#include "engine/core/mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

namespace Mathf = Engine::Mathf;

TEST(Mathf, RoundsHalvesToEven) {
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and the same holds below
    // zero. The values around 0.5 show that only exact halves follow this rule.
    const struct {
        float value;
        int rounded;
    } cases[] = {{0.5f, 0},   {1.5f, 2},  {2.5f, 2},  {3.5f, 4},    {-0.5f, 0}, {-1.5f, -2},
                 {-2.5f, -2}, {0.49f, 0}, {0.51f, 1}, {-0.51f, -1}, {7, 7},     {-2.4f, -2}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.rounded)) << c.value;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(2.9f), 2);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(2.1f), 3);
    // Converting a float outside the int range is undefined in C++, so the helper must limit the
    // value before the cast. NaN has no nearest integer and gives 0.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX) << "saturates instead of overflowing";
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(NAN), 0);
}

TEST(Mathf, DeltaAngleIsTheSignedShortestTurn) {
    // Results lie above -180 and go up to 180 inclusive. A half turn is therefore reported as +180
    // from either side, and 180.5 becomes -179.5.
    const struct {
        float current, target, delta;
    } cases[] = {{0, 90, 90},   {0, 270, -90},  {350, 10, 20},       {10, 350, -20},
                 {0, 180, 180}, {180, 0, 180},  {0, -180, 180},      {720, 45, 45},
                 {0, 0, 0},     {-90, 90, 180}, {0, 180.5f, -179.5f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f)
            << c.current << " to " << c.target;
    }
    // The result is not wrapped: 350 plus half of the 20 degree turn is 360, and 10 minus the full
    // 20 is -10.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 2), -10, 1e-4f) << "t clamped";
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_EQ(Mathf::MoveTowardsAngle(355, 10, 30), 10) << "lands exactly on the target";
}

TEST(Mathf, LerpClampsAndHitsItsEnds) {
    EXPECT_EQ(Mathf::Lerp(0.1f, 0.3f, 1), 0.3f);
    EXPECT_EQ(Mathf::Lerp(0.1f, 0.3f, 0), 0.1f);
    EXPECT_EQ(Mathf::Lerp(10, 20, 1.5f), 20);
    EXPECT_EQ(Mathf::Lerp(10, 20, -1), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10, 20, 1.5f), 25);
}

TEST(Mathf, InverseLerpClampsAndGivesZeroForAnEmptyRange) {
    EXPECT_EQ(Mathf::InverseLerp(7, 7, 3), 0);
    EXPECT_EQ(Mathf::InverseLerp(7, 7, 7), 0);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 25), 1);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 5), 0);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
    // (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 12), 0.8f) << "a reversed range maps its first bound to 0";
}

TEST(Mathf, MoveTowardsLandsExactlyOnTheTarget) {
    float value = 0.1f;
    const float target = 1.0f / 3;
    int steps = 0;
    // The gap is about 0.233, so three steps of 0.07 leave about 0.023 and the fourth is cut short
    // to land on the target. The limit of 100 ends the loop if the value never becomes equal.
    while (value != target && steps < 100) {
        value = Mathf::MoveTowards(value, target, 0.07f);
        ++steps;
    }
    EXPECT_EQ(value, target);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(Mathf::MoveTowards(5, -5, 2), 3);
    EXPECT_EQ(Mathf::MoveTowards(5, 5, 0), 5);
}

TEST(Mathf, ClampSignRepeatPingPong) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1);
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1);
    EXPECT_EQ(Mathf::Sign(-3), -1);
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
    // Adding 360 to such a tiny negative number rounds to 360 in float, which would break the rule
    // that the result stays below the length.
    EXPECT_EQ(Mathf::Repeat(-1e-6f, 360), 0) << "never returns the length itself";
    // The value climbs to 2 and falls back to 0 over a period of 4, so both 3 and 5 give 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 2), 1.5f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-6f));
    // The tolerance grows with the size of the numbers: a difference of 1 passes near a million,
    // while 0.001 fails near 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 1));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Mathf, SmoothDampApproachesWithoutOvershootAndStops) {
    float current = 0;
    float velocity = 0;
    float previous = current;
    for (int frame = 0; frame < 600; ++frame) {
        // The velocity is passed by reference and carries the motion from one frame to the next,
        // so the same variable must be handed in each time.
        current = Mathf::SmoothDamp(current, 10, velocity, 0.25f, 1.0f / 60);
        ASSERT_GE(current, previous) << "frame " << frame;
        ASSERT_LE(current, 10) << "frame " << frame;
        previous = current;
    }
    EXPECT_NEAR(current, 10, 1e-3f);

    // With a large step the spring would pass the target; it stops on it instead.
    velocity = 50;
    // At speed 50 and only 0.1 away, half a second would carry it far past 10. The velocity is
    // cleared as well, so the next call starts at rest.
    EXPECT_EQ(Mathf::SmoothDamp(9.9f, 10, velocity, 0.1f, 0.5f), 10);
    EXPECT_EQ(velocity, 0);

    velocity = 0;
    const float limited = Mathf::SmoothDamp(0, 100, velocity, 1, 0.1f, 1);
    EXPECT_GT(limited, 0);
    EXPECT_LE(limited, 0.1f) << "max speed 1 over 0.1 s";
    velocity = 3;
    // A zero time step also leaves the velocity at 3, so a paused frame does not lose the motion.
    EXPECT_EQ(Mathf::SmoothDamp(4, 10, velocity, 0.3f, 0), 4) << "no time, no move";
    EXPECT_EQ(velocity, 3);
}

} // namespace
