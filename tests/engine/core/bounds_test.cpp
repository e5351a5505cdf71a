/*
 * Checks an axis-aligned box stored as a centre and half-sizes, from which its corners and full
 * size follow. The cases build boxes from corners, grow them around points and other boxes, then
 * query overlap and nearest points. Most coordinates are small whole numbers that floats hold
 * exactly, so plain equality is enough.
 */
#include "engine/core/bounds.h"

#include <gtest/gtest.h>

namespace {

using Engine::Bounds;
using Engine::Vec3;

TEST(Bounds, CornersSizeAndContainment) {
    const Bounds box = Bounds::FromMinMax({4, 0, -2}, {-2, 2, 2});
    // The corners are sorted per axis: x runs from -2 to 4, which gives centre 1 and half-size 3.
    EXPECT_EQ(box.center, (Vec3{1, 1, 0})) << "corners in any order";
    EXPECT_EQ(box.extents, (Vec3{3, 1, 2}));
    EXPECT_EQ(box.Min(), (Vec3{-2, 0, -2}));
    EXPECT_EQ(box.Max(), (Vec3{4, 2, 2}));
    EXPECT_EQ(box.Size(), (Vec3{6, 2, 4}));
    EXPECT_TRUE(box.Contains({0, 1, 0}));
    EXPECT_TRUE(box.Contains({4, 2, 2})) << "faces are inside";
    EXPECT_FALSE(box.Contains({4.01f, 1, 0}));
    EXPECT_TRUE((Bounds{{1, 1, 1}, {}}).Contains({1, 1, 1})) << "a zero-size box holds its centre";
}

TEST(Bounds, EncapsulateGrowsJustEnough) {
    Bounds box{{0, 0, 0}, {1, 1, 1}};
    box.Encapsulate(Vec3{3, 0, 0});
    EXPECT_EQ(box.Min(), (Vec3{-1, -1, -1}));
    EXPECT_EQ(box.Max(), (Vec3{3, 1, 1}));
    box.Encapsulate(Vec3{0, 0, 0});
    EXPECT_EQ(box.Max(), (Vec3{3, 1, 1})) << "a point inside changes nothing";
    box.Encapsulate(Bounds::FromMinMax({-5, 0, 0}, {0, 4, 0}));
    EXPECT_EQ(box.Min(), (Vec3{-5, -1, -1}));
    EXPECT_EQ(box.Max(), (Vec3{3, 4, 1}));
    // The amount is added to the full size, so each face moves by half of it: min x goes from -5
    // to -6.
    box.Expand(2);
    EXPECT_EQ(box.Min(), (Vec3{-6, -2, -2}));
}

TEST(Bounds, IntersectionClosestPointAndDistance) {
    const Bounds box = Bounds::FromMinMax({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(box.Intersects(Bounds::FromMinMax({1, 1, 1}, {5, 5, 5})));
    EXPECT_TRUE(box.Intersects(Bounds::FromMinMax({2, 0, 0}, {3, 1, 1}))) << "touching faces";
    EXPECT_FALSE(box.Intersects(Bounds::FromMinMax({2.1f, 0, 0}, {3, 1, 1})));
    EXPECT_FALSE(box.Intersects(Bounds::FromMinMax({0, 0, 3}, {1, 1, 4}))) << "apart along one axis only";
    EXPECT_EQ(box.ClosestPoint({5, 1, -3}), (Vec3{2, 1, 0}));
    EXPECT_EQ(box.ClosestPoint({1, 1, 1}), (Vec3{1, 1, 1}));
    // The nearest point is (2, 1, 0), so the gaps are 3, 0 and 4, and 9 + 16 = 25.
    EXPECT_EQ(box.SqrDistance({5, 1, -4}), 25);
    EXPECT_EQ(box.SqrDistance({1, 2, 0}), 0);
}

} // namespace
