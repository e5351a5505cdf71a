/*
 * Checks two ways of choosing indexes: a stateless normalizer that maps an index into a count, and
 * a list that hands out each of its indexes once. The list starts as 0 to count - 1 and shrinks
 * with each value taken, so calls on one list depend on those before them. It draws from the
 * shared random source, which the fixture seeds for repeatable runs, while the normalizer must
 * leave that source untouched.
 */
#include "game/utilities/index_normalizer.h"
#include "game/utilities/random_indexes_list.h"

#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Others::IndexNormalizer;
using Others::RandomIndexesList;
using Ints = std::vector<int>;

class IndexUtilities : public ::testing::Test {
protected:
    IndexUtilities() { Engine::Random::Shared().Seed(99); }
};

TEST_F(IndexUtilities, GetLoopWrapsOnlyIndexesAtOrPastTheCount) {
    struct Case {
        int index, count, expected;
    };
    // Past the end the remainder is taken, so 7 of 3 gives 1 and 3 of 3 gives 0. Negative indexes
    // pass through unchanged, and so does an index with a count of 0, where a remainder would
    // divide by zero.
    const Case cases[] = {{7, 3, 1}, {2, 3, 2}, {-4, 3, -4}, {5, 0, 5}, {3, 3, 0}, {6, 3, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(IndexNormalizer::GetLoop(c.index, c.count), c.expected) << c.index << " of " << c.count;
    }
}

TEST_F(IndexUtilities, GetRandomIsRepeatablePerIndexAndLeavesTheSharedSourceAlone) {
    EXPECT_EQ(IndexNormalizer::GetRandom(2, 4), 2);
    EXPECT_EQ(IndexNormalizer::GetRandom(-1, 4), -1);
    EXPECT_EQ(IndexNormalizer::GetRandom(5, 0), 5) << "no valid position to pick";

    // The source is seeded, GetRandom is called, and one value is drawn. Seeding again and drawing
    // without that call must give the same value, which proves that GetRandom neither used up a
    // draw nor reseeded the source.
    Engine::Random::Shared().Seed(3);
    const int first = IndexNormalizer::GetRandom(9, 4);
    const float sharedDraw = Engine::Random::Shared().Value();
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 4);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(IndexNormalizer::GetRandom(9, 4), first);
    }
    Engine::Random::Shared().Seed(3);
    EXPECT_EQ(Engine::Random::Shared().Value(), sharedDraw);

    std::array<int, 4> seen{};
    // Indexes 4 to 203 all lie past the count, so none is simply returned as it is. That gives 200
    // picks over 4 positions, about 50 each if they spread evenly.
    for (int index = 4; index < 204; ++index) {
        const int value = IndexNormalizer::GetRandom(index, 4);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 4);
        ++seen[static_cast<size_t>(value)];
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n > 0; }))
        << "different indexes reach every position";
}

TEST_F(IndexUtilities, ValueDrawsEveryIndexOnceThenMinusOne) {
    RandomIndexesList list(3);
    Ints drawn;
    for (int i = 0; i < 3; ++i) {
        drawn.push_back(list.Value());
        EXPECT_EQ(list.Count(), 2 - i);
    }
    EXPECT_EQ(list.Value(), -1);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (Ints{0, 1, 2}));
}

TEST_F(IndexUtilities, ValueIsUniformOverTheValuesLeft) {
    std::array<int, 4> firstDraws{};
    for (int trial = 0; trial < 4000; ++trial) {
        RandomIndexesList list(4);
        ++firstDraws[static_cast<size_t>(list.Value())];
    }
    for (int count : firstDraws) {
        // An even draw gives about 1000 of 4000 for each value, with a standard deviation near 27.
        // The margin of 150 is over five times that, so it tolerates chance but not a clear bias.
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
}

TEST_F(IndexUtilities, EmptyListsGiveMinusOne) {
    // A negative count makes an empty list just as 0 does.
    for (int count : {0, -3}) {
        RandomIndexesList list(count);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.Value(), -1);
        EXPECT_EQ(list.GetByIndex(0), -1);
        EXPECT_EQ(list.GetByIndex(0, Ints{}), -1);
    }
}

TEST_F(IndexUtilities, GetByIndexTakesAPositionAmongTheValuesLeft) {
    RandomIndexesList list(5);
    // Taking position 1 from 0, 1, 2, 3, 4 leaves 0, 2, 3, 4. The order is kept, so the same
    // position then yields 2.
    EXPECT_EQ(list.GetByIndex(1), 1);
    EXPECT_EQ(list.GetByIndex(1), 2) << "position 1 now holds 2";
    EXPECT_EQ(list.Remaining(), (Ints{0, 3, 4}));
}

TEST_F(IndexUtilities, GetByIndexOutsideTheListDrawsLikeValue) {
    for (int outside : {-1, 5, 100}) {
        // Seeding before each list gives both the same random sequence, so equal results mean that
        // the outside position led to the same draw as Value(). Position 5 is the first outside a
        // list of five.
        Engine::Random::Shared().Seed(11);
        RandomIndexesList byIndex(5);
        const int viaIndex = byIndex.GetByIndex(outside);
        Engine::Random::Shared().Seed(11);
        RandomIndexesList byValue(5);
        EXPECT_EQ(viaIndex, byValue.Value()) << outside;
        EXPECT_EQ(byIndex.Remaining(), byValue.Remaining());
    }
}

TEST_F(IndexUtilities, GetByIndexWithSkipsAvoidsThemOnlyWhenDrawing) {
    const Ints skip{0, 1, 2};
    RandomIndexesList list(5);
    EXPECT_EQ(list.GetByIndex(0, skip), 0) << "a valid position ignores the skip list";

    // After 0 is gone the list holds 1, 2, 3, 4. The draws may come in either order, so they are
    // sorted before the comparison with 3 and 4.
    Ints drawn{list.GetByIndex(-1, skip), list.GetByIndex(-1, skip)};
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (Ints{3, 4}));

    // A failed draw takes nothing out: 1 and 2 are still in the list afterwards.
    EXPECT_EQ(list.GetByIndex(-1, skip), -1) << "only skipped values are left";
    EXPECT_EQ(list.Remaining(), (Ints{1, 2}));
}

TEST_F(IndexUtilities, RemoveValuesRemovesFirstOccurrencesAndIgnoresAbsentOnes) {
    RandomIndexesList list(5);
    // The first 3 is removed, the second finds no other 3, and 9 was never there, so the count
    // drops by one.
    list.RemoveValues(Ints{3, 3, 9});
    EXPECT_EQ(list.Remaining(), (Ints{0, 1, 2, 4}));
    EXPECT_EQ(list.Count(), 4);
}

} // namespace
