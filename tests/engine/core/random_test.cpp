/*
 * Checks the random generator: its exact sequence for a seed, the independence of its instances,
 * and the ranges and spread of the values drawn from it. Each generator here is given a fixed seed
 * before its draws are judged, so the statistical checks give the same outcome on each run. Float
 * ranges include both ends, while integer ranges leave out the second bound.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace {

using Engine::Random;

// Takes the generator by reference, so the draws advance the caller's own state and a second call
// continues the sequence.
std::vector<uint32_t> Draws(Random& random, int count) {
    std::vector<uint32_t> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(random.NextUInt());
    }
    return draws;
}

TEST(Random, IsPcg32SoEverySeedGivesTheSameSequenceEverywhere) {
    // Values from an independent implementation of the PCG32 reference (checked there against the
    // published vector for state 42, stream 54); the fixed stream is the reference default.
    Random random(12345);
    // Pins the raw output. A change to the algorithm or to the seeding would alter each result
    // that depends on a stored seed, and it shows here first.
    EXPECT_EQ(Draws(random, 5),
              (std::vector<uint32_t>{0x5421840f, 0xbca9019b, 0xc8519e77, 0x9105380b, 0x257c177c}));
    Random zero(0);
    EXPECT_EQ(Draws(zero, 2), (std::vector<uint32_t>{0xe823a24e, 0x7a7ecbd9}));
}

TEST(Random, SameSeedSameSequenceAndReseedingRestarts) {
    Random a(7);
    Random b(7);
    EXPECT_EQ(Draws(a, 100), Draws(b, 100));
    Random c(8);
    // By now a and b have moved 100 draws on, so a new generator with seed 7 is needed to compare
    // the two seeds from their start.
    Random fresh(7);
    EXPECT_NE(Draws(c, 100), Draws(fresh, 100));

    Random reseeded(99);
    // Moves the state away from its start, so that the match below proves Seed restarts the whole
    // sequence.
    Draws(reseeded, 17);
    reseeded.Seed(7);
    EXPECT_EQ(reseeded.CurrentSeed(), 7u);
    Random again(7);
    EXPECT_EQ(Draws(reseeded, 50), Draws(again, 50));
}

TEST(Random, InstancesAreIndependentOfEachOtherAndOfTheSharedSource) {
    Random::Shared().Seed(3);
    const auto sharedAlone = Draws(Random::Shared(), 20);
    // The shared source keeps its state between uses, so it is seeded again to repeat the 20
    // draws, this time mixed with draws from two other instances.
    Random::Shared().Seed(3);
    Random other(3);
    Random unrelated(4);
    std::vector<uint32_t> shared;
    std::vector<uint32_t> interleaved;
    for (int i = 0; i < 20; ++i) {
        shared.push_back(Random::Shared().NextUInt());
        interleaved.push_back(other.NextUInt());
        unrelated.NextUInt();
    }
    EXPECT_EQ(shared, sharedAlone) << "drawing from other instances leaves the shared sequence alone";
    EXPECT_EQ(interleaved, sharedAlone) << "an instance with the same seed is its own stream";
    EXPECT_EQ(&Random::Shared(), &Random::Shared());
}

TEST(Random, UnitMappingReachesBothEndsExactly) {
    EXPECT_EQ(Random::ToUnitFloat(0), 0.0f);
    // The low eight bits are dropped, so 0xFF counts as 0 and 0xFFFFFF00 gives the same 1 as
    // 0xFFFFFFFF. 0x100 is the smallest input above 0, and 0xFFFFFEFF falls in the last step below
    // 1.
    EXPECT_EQ(Random::ToUnitFloat(0xFF), 0.0f) << "only the top 24 bits count";
    EXPECT_EQ(Random::ToUnitFloat(0xFFFFFFFF), 1.0f);
    EXPECT_EQ(Random::ToUnitFloat(0xFFFFFF00), 1.0f);
    EXPECT_LT(Random::ToUnitFloat(0xFFFFFEFF), 1.0f);
    EXPECT_GT(Random::ToUnitFloat(0x100), 0.0f);
}

TEST(Random, FloatDrawsStayInsideTheClosedRangeAndReachItsEnds) {
    Random random(42);
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const float value = random.Range(0.0f, 1.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::fmin(lowest, value);
        highest = std::fmax(highest, value);
        // Neither bound is exact in float, so scaling and adding could round just past an end; the
        // result must still stay within both.
        const float narrow = random.Range(0.1f, 0.3f);
        ASSERT_GE(narrow, 0.1f);
        ASSERT_LE(narrow, 0.3f);
        const float reversed = random.Range(5.0f, -5.0f);
        ASSERT_GE(reversed, -5.0f);
        ASSERT_LE(reversed, 5.0f);
        const float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    // About 20 of 200000 even draws fall this close to each end, so an unreached end points to a
    // mapping that stops short.
    EXPECT_LE(lowest, 0.0001f);
    EXPECT_GE(highest, 0.9999f);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, IntDrawsExcludeTheUpperBoundAndCoverTheRest) {
    Random random(5);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        const int value = random.Range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    for (int i = 0; i < 100; ++i) {
        // Equal bounds leave no value to choose, and the bound itself is returned. In the next
        // check the range holds just one number.
        ASSERT_EQ(random.Range(5, 5), 5);
        ASSERT_EQ(random.Range(-7, -6), -7);
    }
}

TEST(Random, ReversedIntRangeDrawsBetweenTheBoundsWithTheFirstIncluded) {
    Random random(6);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        // The first bound is included and the second is not, also when counting down: 3 can be
        // drawn and 0 cannot.
        seen.insert(random.Range(3, 0));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(Random, IntDrawsHandleTheFullIntRangeAndStayUnbiased) {
    Random random(11);
    for (int i = 0; i < 1000; ++i) {
        // The distance between these bounds does not fit in an int, so the width has to be worked
        // out in an unsigned or wider type to avoid overflow.
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        ASSERT_GT(random.Range(INT_MAX, INT_MIN), INT_MIN);
    }
    // Three buckets of 30000 draws, each within 3% of its share: a skewed mapping or a bound drawn as a
    // fourth value would show.
    int counts[3] = {};
    for (int i = 0; i < 30000; ++i) {
        ++counts[random.Range(0, 3)];
    }
    for (int count : counts) {
        // Chance alone spreads each count by about 82 around 10000, so 300 leaves ample room for
        // an even mapping.
        EXPECT_NEAR(count, 10000, 300);
    }
}

TEST(Random, PointsAndRotationsHaveTheirShapes) {
    Random random(9);
    Engine::Vec3 sum{};
    for (int i = 0; i < 5000; ++i) {
        const Engine::Vec3 inside = random.InsideUnitSphere();
        ASSERT_LE(inside.SqrMagnitude(), 1.0f);
        const Engine::Vec3 on = random.OnUnitSphere();
        ASSERT_NEAR(on.Magnitude(), 1.0f, 1e-5f);
        sum += on;
        ASSERT_LE(random.InsideUnitCircle().SqrMagnitude(), 1.0f);
        const Engine::Quat q = random.Rotation();
        ASSERT_NEAR(Engine::Quat::Dot(q, q), 1.0f, 1e-5f);
    }
    // Even directions cancel out: the mean of 5000 unit vectors is typically about 0.014 long,
    // while clustering towards one side would make it much longer.
    EXPECT_LT((sum / 5000).Magnitude(), 0.05f) << "directions spread evenly";
}

} // namespace
