/*
 * Follows jump and shake tweens through time by stepping frames and reading the node's position.
 * Jumps are checked against a base that moves with the ease plus an arc on y; shakes, being
 * random, are checked by bounds, by their return to the start and by repeating a seed. ShakePath
 * plays a whole shake and hands back one local position per frame for those checks.
 */
#include "tween_fixture.h"

#include "engine/core/random.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Engine::Ease;
using Engine::Node;
using Engine::Tween;
using Engine::Vec3;

class JumpAndShake : public TweenTests::TweenTest {
protected:
    // Local positions of a node, one per frame, while a shake on it runs.
    std::vector<Vec3> ShakePath(Node* node, Vec3 strength, float duration, bool fadeOut = true) {
        Tween shake = Tween::ShakePosition(node, duration, strength, 10, 90.0f, false, fadeOut);
        std::vector<Vec3> path;
        while (shake.IsActive()) {
            // The frame comes before the recording, so the last entry is the position left by the
            // frame in which the shake ended.
            Frame(0.02f);
            path.push_back(node->LocalPosition());
        }
        return path;
    }
};

TEST_F(JumpAndShake, AJumpOfPowerTwoOverOneHopPeaksAtTwoHalfway) {
    Node* node = MakeNode();
    node->SetPosition({0, 1, 0});
    Tween::Jump(node, {4, 1, 8}, 2.0f, 1, 1.0f); // default ease for the base
    float highest = 0.0f;
    for (int frame = 0; frame < 8; ++frame) {
        Frame(Step);
        highest = std::max(highest, node->Position().y);
        // Frame index 3 is the fourth of eight steps, so 0.5 s. The base stays at y = 1 and the
        // arc adds 2; x and z are 0.75 of 4 and 8.
        if (frame == 3) { // halfway
            EXPECT_FLOAT_EQ(node->Position().y, 3.0f);
            // The base moves with the ease (OutQuad: 0.75 of the way at half time).
            EXPECT_FLOAT_EQ(node->Position().x, 3.0f);
            EXPECT_FLOAT_EQ(node->Position().z, 6.0f);
        }
    }
    EXPECT_FLOAT_EQ(highest, 3.0f);
    EXPECT_EQ(node->Position(), (Vec3{4, 1, 8}));
}

TEST_F(JumpAndShake, EachHopRisesAndFallsInItsShareOfTime) {
    Node* node = MakeNode();
    // Two hops in one second take 0.5 s each. The linear ease makes the base height easy to
    // follow: 2 units per second.
    Tween::Jump(node, {8, 2, 0}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(node->Position().y, 0.5f + 1.0f); // top of the first hop, over a base at 0.5
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(node->Position().y, 1.0f); // between hops: on the base
    // At 0.625 s the base is at 1.25 and the second hop is a quarter done. The arc is a parabola,
    // so it stands at 4 * 0.25 * 0.75 = 0.75 of its height.
    Seconds(0.125f);
    EXPECT_FLOAT_EQ(node->Position().y, 1.25f + 0.75f);
}

TEST_F(JumpAndShake, SnappingKeepsAJumpOnWholeUnits) {
    Node* node = MakeNode();
    Tween::Jump(node, {5, 0, 3}, 2.0f, 1, 1.0f, true);
    for (int frame = 0; frame < 8; ++frame) {
        Frame(Step);
        const Vec3 p = node->Position();
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
        EXPECT_EQ(p.z, std::round(p.z));
    }
}

TEST_F(JumpAndShake, TheShakeStaysWithinItsStrengthAndReturnsToItsStart) {
    Node* parent = MakeNode("camera");
    Node* node = MakeNode("launcher", parent);
    node->SetLocalPosition({1, 2, 3});
    // A different strength on each axis shows up any mix-up between axes that equal values would
    // hide.
    const Vec3 strength{0.5f, 2.0f, 1.0f};
    const std::vector<Vec3> path = ShakePath(node, strength, 1.0f);
    ASSERT_EQ(path.size(), 50u);
    Vec3 largest;
    for (const Vec3& p : path) {
        const Vec3 offset = p - Vec3{1, 2, 3};
        for (int axis = 0; axis < 3; ++axis) {
            // The small allowance is for rounding when the offset is taken back out of the
            // position.
            EXPECT_LE(std::fabs(offset[axis]), strength[axis] + 1e-5f);
            largest[axis] = std::max(largest[axis], std::fabs(offset[axis]));
        }
    }
    // It does shake, on every axis.
    for (int axis = 0; axis < 3; ++axis) {
        // Without a lower bound, a shake that never moved would pass the checks above.
        EXPECT_GT(largest[axis], 0.25f * strength[axis]) << "axis " << axis;
    }
    EXPECT_EQ(path.back(), (Vec3{1, 2, 3}));
}

TEST_F(JumpAndShake, FadeOutShrinksTheShakeTowardsTheEnd) {
    Node* node = MakeNode();
    const auto largestIn = [](const std::vector<Vec3>& path, size_t from, size_t to) {
        float largest = 0.0f;
        for (size_t i = from; i < to; ++i) {
            largest = std::max(largest, path[i].Magnitude());
        }
        return largest;
    };
    const std::vector<Vec3> fading = ShakePath(node, {1, 1, 1}, 2.0f, true);
    // A 2 s shake in frames of 0.02 s gives about 100 entries, so this looks at the last fifth.
    // largestIn does not check its range against the path's size.
    EXPECT_LT(largestIn(fading, 80, 100), 0.25f);
    EXPECT_GT(largestIn(fading, 0, 20), 0.5f);
    const std::vector<Vec3> steady = ShakePath(node, {1, 1, 1}, 2.0f, false);
    EXPECT_GT(largestIn(steady, 80, 95), 0.5f);
}

TEST_F(JumpAndShake, ASeededRunShakesTheSameWay) {
    Node* node = MakeNode();
    Engine::Random::Shared().Seed(7);
    const std::vector<Vec3> first = ShakePath(node, {1, 1, 1}, 0.5f);
    // The earlier shake has put the node back at its start, so the same seed alone is enough to
    // give the same path.
    Engine::Random::Shared().Seed(7);
    const std::vector<Vec3> again = ShakePath(node, {1, 1, 1}, 0.5f);
    Engine::Random::Shared().Seed(8);
    const std::vector<Vec3> other = ShakePath(node, {1, 1, 1}, 0.5f);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(JumpAndShake, AShakeStartedDuringAnotherStartsFromTheDisplacedPosition) {
    Node* node = MakeNode();
    Tween first = Tween::ShakePosition(node, 1.0f, 1.0f);
    Seconds(0.25f);
    first.Kill();
    // Kill leaves the node where the shake had moved it, and that becomes the start to which the
    // second shake returns.
    const Vec3 displaced = node->LocalPosition();
    ASSERT_NE(displaced, (Vec3{0, 0, 0}));
    Tween second = Tween::ShakePosition(node, 0.5f, 1.0f);
    Seconds(0.5f);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(node->LocalPosition(), displaced);
}

} // namespace
