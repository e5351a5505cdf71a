/*
 * Checks how the camera follows a target. CameraFollow forms a goal as the target's position minus
 * an offset, with an optional constraint holding some axes and a translation pattern deciding how
 * far to move this frame. The patterns and the constraint are first tested alone with plain
 * positions, the accelerating one under a FrameClock that sets the frame time. The CameraFollow
 * tests then use a pattern that jumps straight to the goal, so one update shows the goal itself.
 */
#include "frame_clock.h"
#include "math_print.h"
#include "test_scene.h"

#include "engine/scene/node.h"
#include "game/camera/follow/acceleration_translation.h"
#include "game/camera/follow/axis_constraint.h"
#include "game/camera/follow/camera_follow.h"
#include "game/camera/follow/fixed_translation.h"
#include "game/camera/rig/camera_controller.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Packages::Cam::Scripts;
using CameraRigTest::FrameClock;
using Engine::Vec3;
using TestSupport::Near;

std::unique_ptr<AccelerationTranslation> MakeAcceleration(float acceleration, float maxSpeed,
                                                          float maxDistance) {
    auto pattern = std::make_unique<AccelerationTranslation>();
    pattern->acceleration = acceleration;
    pattern->maxSpeed = maxSpeed;
    pattern->maxDistance = maxDistance;
    return pattern;
}

TEST(AccelerationTranslationTest, LaggingMoreThanMaxDistanceIsPulledUpToItOnItsOwnSide) {
    FrameClock clock(1.0f);
    auto pattern = MakeAcceleration(1.0f, 100.0f, 2.0f); // moves 1 unit this frame
    // Speed 1 for 1 s reaches z = 1, which lags by 4, so the result is pulled to 5 - 2 = 3.
    EXPECT_TRUE(Near(pattern->Use({0, 0, 0}, {0, 0, 5}), {0, 0, 3}));
    EXPECT_FLOAT_EQ(pattern->Speed(), 1.0f);
    // From the far side the clamp keeps the camera on that side.
    pattern->Reset();
    // Moving from 10 to 9 also leaves a gap of 4, so the result is 5 + 2 = 7.
    EXPECT_TRUE(Near(pattern->Use({0, 0, 10}, {0, 0, 5}), {0, 0, 7}));
}

TEST(AccelerationTranslationTest, SpeedBuildsUpToMaxAndNeverOvershootsTheGoal) {
    FrameClock clock(0.5f);
    auto pattern = MakeAcceleration(4.0f, 3.0f, 100.0f);
    EXPECT_TRUE(Near(pattern->Use({0, 0, 0}, {10, 0, 0}), {1, 0, 0}));    // speed 2 x 0.5 s
    // The speed would be 2 + 4 * 0.5 = 4; held at 3, it moves 1.5 in half a second.
    EXPECT_TRUE(Near(pattern->Use({1, 0, 0}, {10, 0, 0}), {2.5f, 0, 0})); // capped at 3
    EXPECT_FLOAT_EQ(pattern->Speed(), 3.0f);
    EXPECT_TRUE(Near(pattern->Use({9.5f, 0, 0}, {10, 0, 0}), {10, 0, 0}));
}

TEST(AccelerationTranslationTest, ReachingTheGoalStopsAndTheNextMoveStartsFromRest) {
    FrameClock clock(0.1f);
    auto pattern = MakeAcceleration(10.0f, 50.0f, 100.0f);
    for (int i = 0; i < 5; ++i) {
        // The speed grows by 10 * 0.1 = 1 per call, even though the same position is passed in,
        // giving 5 after five calls.
        pattern->Use({0, 0, 0}, {0, 0, 100});
    }
    ASSERT_FLOAT_EQ(pattern->Speed(), 5.0f);
    // Within the engine's vector equality counts as there.
    EXPECT_EQ(pattern->Use({0, 0, 4}, {0, 0, 4.000001f}), Vec3(0, 0, 4.000001f));
    EXPECT_FLOAT_EQ(pattern->Speed(), 0.0f);
    EXPECT_TRUE(Near(pattern->Use({0, 0, 4}, {0, 0, 14}), {0, 0, 4.1f})); // speed 10 x 0.1 s, times 0.1 s
}

TEST(AccelerationTranslationTest, FollowsSharingTheAssetShareItsSpeed) {
    FrameClock clock(0.1f);
    auto shared = MakeAcceleration(10.0f, 50.0f, 100.0f);
    shared->Use({0, 0, 0}, {0, 0, 10});
    // Separate patterns would each be at 1.0 here, since a call adds 10 * 0.1.
    shared->Use({5, 0, 0}, {5, 0, 10}); // a second camera's step accelerates the same speed
    EXPECT_FLOAT_EQ(shared->Speed(), 2.0f);
}

TEST(FixedTranslationTest, JumpsToTheGoal) {
    FixedTranslation pattern;
    EXPECT_EQ(pattern.Use({1, 2, 3}, {7, 8, 9}), Vec3(7, 8, 9));
}

TEST(AxisConstraintTest, FrozenAxesKeepTheInitialCoordinate) {
    struct Case {
        bool x, y, z;
        Vec3 expected;
    };
    const Vec3 initial{1, 2, 3};
    const Vec3 target{10, 20, 30};
    // A frozen axis takes its value from the first argument, so freezing z turns (10, 20, 30) into
    // (10, 20, 3).
    for (const Case& c : {Case{false, false, false, {10, 20, 30}}, Case{false, false, true, {10, 20, 3}},
                          Case{true, false, false, {1, 20, 30}}, Case{true, true, false, {1, 2, 30}},
                          Case{true, true, true, {1, 2, 3}}}) {
        AxisConstraint constraint;
        constraint.freezeX = c.x;
        constraint.freezeY = c.y;
        constraint.freezeZ = c.z;
        EXPECT_EQ(constraint.Use(initial, target), c.expected) << c.x << c.y << c.z;
    }
}

class CameraFollowTest : public TestSupport::SceneTest {
protected:
    CameraFollowTest() {
        _target = GetScene().CreateNode("Player");
        _target->SetPosition({0, 0, 10});
        _rig = GetScene().CreateNode("Rig");
        _rig->SetPosition({2, 5, 0});
        _followNode = GetScene().CreateNode("Follow");
        _follow = _followNode->AddComponent<CameraFollow>();
        _follow->target = _target;
        _follow->translationPattern = &_fixed;
    }
    // Call this after setting calculateOffset, since Initialize is where a calculated offset is
    // taken. Initialize is called by hand once the lists are filled, because it works through one
    // of them.
    CameraController* AddController() {
        auto* controller = _rig->AddComponent<CameraController>();
        controller->initialize = {_follow};
        controller->tick = {_follow};
        controller->Initialize();
        return controller;
    }

    FixedTranslation _fixed;
    Engine::Node* _target;
    Engine::Node* _rig;
    Engine::Node* _followNode;
    CameraFollow* _follow;
};

TEST_F(CameraFollowTest, ACalculatedOffsetKeepsTheRigWhereItStoodFromTheTarget) {
    _follow->calculateOffset = true;
    CameraController* controller = AddController();
    // The offset is target minus rig, (0, 0, 10) - (2, 5, 0), and the goal is target minus offset:
    // (4, 1, 30) - (-2, -5, 10) = (6, 6, 20).
    EXPECT_EQ(_follow->offset, Vec3(-2, -5, 10));
    _target->SetPosition({4, 1, 30});
    controller->OnUpdate();
    EXPECT_TRUE(Near(_rig->Position(), {6, 6, 20}));
}

TEST_F(CameraFollowTest, AConstraintFreezesTheAxesWhereTheCameraIs) {
    AxisConstraint laneLock;
    laneLock.freezeX = true;
    _follow->constraint = &laneLock;
    _follow->offset = {0, -6, 9};
    CameraController* controller = AddController();
    _target->SetPosition({5, 0, 20});
    controller->OnUpdate();
    // The free goal is (5, 0, 20) - (0, -6, 9) = (5, 6, 11); x stays at the rig's 2.
    EXPECT_TRUE(Near(_rig->Position(), {2, 6, 11}));
}

TEST_F(CameraFollowTest, WithoutATargetOrPatternTheRigStays) {
    CameraController* controller = AddController();
    _follow->target = nullptr;
    controller->OnUpdate();
    // The target is restored so that the absent pattern is tested by itself.
    _follow->target = _target;
    _follow->translationPattern = nullptr;
    controller->OnUpdate();
    EXPECT_EQ(_rig->Position(), Vec3(2, 5, 0));
}

} // namespace
