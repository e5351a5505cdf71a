/*
 * Checks how ranges of numbers, vectors and rotations are drawn from, blended and inverted. Draws
 * go through the shared random source, so the fixture seeds it to make runs repeatable, and one
 * test replays a seed to fix the order of the draws. Lerp turns a time into a value, with the time
 * held to 0 to 1. InverseLerp goes the other way, and there the scalar form clamps its result
 * while the vector form does not.
 */
#include "game/utilities/range.h"

#include "engine/core/random.h"
#include "math_print.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Engine::Vec2;
using Engine::Vec3;
using namespace Others;

class Ranges : public ::testing::Test {
protected:
    Ranges() { Engine::Random::Shared().Seed(777); }
};

TEST_F(Ranges, DrawsKeepTheirEndPointRules) {
    std::set<int> ints;
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(FloatRange(2.0f, 2.0f).Random(), 2.0f);
        // An int draw leaves out its upper bound, yet a range whose ends are equal must still
        // return that number.
        EXPECT_EQ(IntRange(5, 5).Random(), 5);
        const float f = FloatRange(-1.0f, 3.0f).Random();
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 3.0f);
        // Three values over 300 draws make a missed one practically impossible, so the set shows
        // exactly which results can occur.
        ints.insert(IntRange(0, 3).Random());
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2})) << "the upper bound of an int draw never comes out";
}

TEST_F(Ranges, EveryReadDrawsAnew) {
    const FloatRange range(0.0f, 1.0f);
    const float first = range.Random();
    EXPECT_NE(range.Random(), first);
}

TEST_F(Ranges, VectorDrawsTakeOneFloatPerComponentInTheOrderXYZ) {
    const Vector2Range flat({0, 10}, {1, 20});
    const Vector3Range box({0, 10, 100}, {1, 20, 200});
    Engine::Random& random = Engine::Random::Shared();

    random.Seed(5);
    const Vec2 drawn2 = flat.Random();
    const Vec3 drawn3 = box.Random();
    const Vec3 drawnBox = Range::Random(Engine::Bounds::FromMinMax({0, 10, 100}, {1, 20, 200}));

    // The replay must draw in the same order as above: two floats for the flat range, then three
    // for the box and three for the bounds. One draw too many or too few would shift the values
    // that follow.
    random.Seed(5);
    const float x2 = random.Range(0.0f, 1.0f);
    const float y2 = random.Range(10.0f, 20.0f);
    EXPECT_EQ(drawn2, (Vec2{x2, y2}));
    for (const Vec3 drawn : {drawn3, drawnBox}) {
        const float x = random.Range(0.0f, 1.0f);
        const float y = random.Range(10.0f, 20.0f);
        const float z = random.Range(100.0f, 200.0f);
        EXPECT_EQ(drawn, (Vec3{x, y, z}));
    }
}

// Shared by both scalar tests: argument is the time for Lerp and the value to locate for
// InverseLerp.
struct ScalarCase {
    float min, max, argument, expected;
};

TEST_F(Ranges, ScalarLerpClampsTimeAndLandsOnTheEnds) {
    // A quarter of the way from 10 to 20 is 12.5, and the int range must give that fraction too
    // instead of rounding it. Reversed ends work the same way: 20 + (10 - 20) * 0.25 = 17.5.
    const ScalarCase cases[] = {
        {10, 20, 1.5f, 20}, {10, 20, -1, 10}, {10, 20, 0.25f, 12.5f}, {10, 20, 1, 20}, {20, 10, 0.25f, 17.5f},
    };
    for (const ScalarCase& c : cases) {
        EXPECT_FLOAT_EQ(Range::Lerp(FloatRange(c.min, c.max), c.argument), c.expected)
            << c.min << ".." << c.max << " at " << c.argument;
        EXPECT_FLOAT_EQ(Range::Lerp(IntRange(int(c.min), int(c.max)), c.argument), c.expected)
            << "int " << c.min << ".." << c.max << " at " << c.argument;
    }
    // The end is exact even where min + (max - min) * 1 would round away from max.
    EXPECT_EQ(Range::Lerp(FloatRange(0.1f, 0.7f), 1.0f), 0.7f);
}

TEST_F(Ranges, ScalarInverseLerpClampsAndGivesZeroForAnEmptyRange) {
    // The reversed range gives (12 - 20) / (10 - 20) = 0.8. For 7 to 7 that division would be by
    // zero, so the answer is 0 whether the value lies on, above or below the range.
    const ScalarCase cases[] = {
        {10, 20, 25, 1}, {10, 20, 5, 0}, {10, 20, 15, 0.5f}, {7, 7, 7, 0},
        {7, 7, 100, 0},  {7, 7, -3, 0},  {20, 10, 12, 0.8f},
    };
    for (const ScalarCase& c : cases) {
        EXPECT_FLOAT_EQ(Range::InverseLerp(FloatRange(c.min, c.max), c.argument), c.expected)
            << c.min << ".." << c.max << " of " << c.argument;
        EXPECT_FLOAT_EQ(Range::InverseLerp(IntRange(int(c.min), int(c.max)), c.argument), c.expected)
            << "int " << c.min << ".." << c.max << " of " << c.argument;
    }
}

TEST_F(Ranges, VectorLerpClampsTimePerComponent) {
    const Vector2Range flat({0, 0}, {2, 4});
    EXPECT_EQ(Range::Lerp(flat, 0.5f), (Vec2{1, 2}));
    EXPECT_EQ(Range::Lerp(flat, 2.0f), (Vec2{2, 4}));
    EXPECT_EQ(Range::Lerp(flat, -1.0f), (Vec2{0, 0}));
    const Vector3Range box({1, 2, 3}, {3, 6, 9});
    // Each component is blended by the same time: halfway from (1, 2, 3) to (3, 6, 9) is (2, 4,
    // 6).
    EXPECT_EQ(Range::Lerp(box, 0.5f), (Vec3{2, 4, 6}));
    EXPECT_EQ(Range::Lerp(box, 1.5f), (Vec3{3, 6, 9}));
    EXPECT_EQ(Range::Lerp(box, -1.0f), (Vec3{1, 2, 3}));
}

// The result is dot(value - min, max - min) divided by the squared length of the range. For (3, 5,
// 15) that is 150 / 100 = 1.5, and x and y drop out because the range has no extent along them.
// Callers must expect results below 0 and above 1.
TEST_F(Ranges, VectorInverseLerpProjectsOntoTheSegmentUnclamped) {
    const Vector3Range along({0, 0, 0}, {0, 0, 10});
    EXPECT_FLOAT_EQ(Range::InverseLerp(along, Vec3{3, 5, 15}), 1.5f) << "offset across ignored, not clamped";
    EXPECT_FLOAT_EQ(Range::InverseLerp(along, Vec3{0, 0, -5}), -0.5f);
    EXPECT_FLOAT_EQ(Range::InverseLerp(along, Vec3{9, 9, 5}), 0.5f);
    // From (2, 0) the value lies (3, 7) away, and the range is (2, 0) long: 6 / 4 = 1.5.
    EXPECT_FLOAT_EQ(Range::InverseLerp(Vector2Range({2, 0}, {4, 0}), Vec2{5, 7}), 1.5f);
    EXPECT_FLOAT_EQ(Range::InverseLerp(Vector2Range({2, 0}, {4, 0}), Vec2{3, -1}), 0.5f);
}

TEST_F(Ranges, VectorInverseLerpOverAnEmptyRangeIsZero) {
    // Equal ends have a squared length of 0, so the projection has nothing to divide by and 0 is
    // returned, even for a value far from the range.
    EXPECT_EQ(Range::InverseLerp(Vector3Range({1, 2, 3}, {1, 2, 3}), Vec3{4, 5, 6}), 0.0f);
    EXPECT_EQ(Range::InverseLerp(Vector2Range({1, 2}, {1, 2}), Vec2{4, 5}), 0.0f);
    EXPECT_EQ(Range::InverseLerp(Vector3Range(), Vec3{}), 0.0f);
}

TEST_F(Ranges, QuaternionLerpBlendsAndClampsTime) {
    const QuaternionRange turn(Engine::Quat::Identity(), Engine::Quat::Euler(0, 90, 0));
    EXPECT_TRUE(TestSupport::SameRotation(Range::Lerp(turn, 0.5f), Engine::Quat::Euler(0, 45, 0)));
    EXPECT_TRUE(TestSupport::SameRotation(Range::Lerp(turn, 3.0f), turn.max));
    EXPECT_TRUE(TestSupport::SameRotation(Range::Lerp(turn, -1.0f), turn.min));
    // A time other than the ends or the middle, to show that the blend is brought back to unit
    // length there too; a plain component blend would come out shorter.
    const Engine::Quat blended = Range::Lerp(turn, 0.3f);
    EXPECT_NEAR(Engine::Quat::Dot(blended, blended), 1.0f, 1e-5f) << "normalised";
}

TEST_F(Ranges, RecordsStartAtZeroAndTakeMinThenMax) {
    EXPECT_EQ(FloatRange().min, 0.0f);
    EXPECT_EQ(FloatRange().max, 0.0f);
    EXPECT_EQ(IntRange().max, 0);
    EXPECT_EQ(Vector3Range().max, Vec3{});
    const IntRange ints(3, 8);
    EXPECT_EQ(ints.min, 3);
    EXPECT_EQ(ints.max, 8);
}

} // namespace
