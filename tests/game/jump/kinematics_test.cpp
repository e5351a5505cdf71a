/*
 * Checks the ballistic formulas of Kinematics against flights worked out by hand, and the Jump
 * component against a node that is moved frame by frame. The formula tests first set the gravity
 * of the scene's physics world, mostly to -10 so that the numbers come out round. Input that a
 * formula cannot use, such as zero gravity, has to give a harmless fixed result and a logged
 * error, which LogCapture counts. The jump tests keep the tween that Execute returns and run
 * frames to see where the jumper gets to.
 */
#include "game/obstacles/jump.h"
#include "game/obstacles/kinematics.h"

#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"
#include "log_capture.h"
#include "math_print.h"
#include "test_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Engine::Vec3;
using Gameplay::Kinematics;
using Gameplay::LaunchData;
using TestSupport::Near;

// The formulas read the gravity of the running scene's physics world.
class GravityTest : public TestSupport::SceneTest {
protected:
    void SetGravityY(float y) { GetScene().Service<Engine::PhysicsWorld>().SetGravity({0.0f, y, 0.0f}); }
};

TEST_F(GravityTest, LaunchDataReachesTheTargetOverTheApex) {
    SetGravityY(-10.0f);
    struct Case {
        Vec3 from, target;
        float height;
        Vec3 velocity;
        float time;
    };
    // Height 5 under gravity 10 needs an upward speed of sqrt(2 * 10 * 5) = 10, and the rise takes
    // 1 second. The fall adds sqrt(2 * drop / 10): a target at -15 lies 20 below the apex, so 2
    // more seconds, and its 4 units along z are spread over 3 seconds.
    const Case cases[] = {
        {{0, 0, 0}, {6, 0, 0}, 5.0f, {3, 10, 0}, 2.0f},          // up one second, down one second
        {{0, 0, 0}, {0, 5, 8}, 5.0f, {0, 10, 8}, 1.0f},          // the target is the apex: no fall
        {{1, 2, 3}, {7, 2, 3}, 5.0f, {3, 10, 0}, 2.0f},          // only the difference counts
        {{0, 0, 0}, {0, -15, 4}, 5.0f, {0, 10, 4 / 3.0f}, 3.0f}, // a lower target falls longer
    };
    for (const Case& c : cases) {
        const LaunchData launch = Kinematics::CalculateLaunchData(c.from, c.target, c.height);
        EXPECT_TRUE(Near(launch.InitialVelocity, c.velocity)) << ::testing::PrintToString(c.target);
        EXPECT_NEAR(launch.TimeToTarget, c.time, 1e-5f) << ::testing::PrintToString(c.target);

        // Flying the launch lands on the target.
        const Vec3 landing = c.from + launch.InitialVelocity * launch.TimeToTarget +
                             Vec3{0, -5.0f * launch.TimeToTarget * launch.TimeToTarget, 0};
        EXPECT_TRUE(Near(landing, c.target, 1e-3f));
    }
}

TEST_F(GravityTest, LaunchOutsideItsDomainIsAZeroLaunchNeverNotANumber) {
    struct Case {
        float gravity;
        Vec3 target;
        float height;
    };
    // Each row would put a negative number under a root or divide by zero. A target at 6 over an
    // apex at 5 has a drop of -1, and a height of 0 with a level target gives a flight time of 0
    // to divide the distance by.
    const Case cases[] = {
        {-10.0f, {0, 6, 1}, 5.0f},                           // target above the apex
        {-10.0f, {4, 0, 0}, 0.0f},                           // no height
        {-10.0f, {4, 0, 0}, -1.0f}, {0.0f, {4, 0, 0}, 5.0f}, // no gravity
        {10.0f, {4, 0, 0}, 5.0f},                            // gravity pointing up
    };
    for (const Case& c : cases) {
        SetGravityY(c.gravity);
        // Made anew for each case, so the one error expected below is that case's own.
        TestSupport::LogCapture log;
        const LaunchData launch = Kinematics::CalculateLaunchData({0, 0, 0}, c.target, c.height);
        EXPECT_EQ(launch.InitialVelocity, Vec3::Zero()) << c.gravity << " " << c.height;
        EXPECT_EQ(launch.TimeToTarget, 0.0f);
        EXPECT_EQ(log.Errors().size(), 1u);
    }
}

TEST_F(GravityTest, PositionsSampleTheFlightOneStepShortOfItsTime) {
    SetGravityY(-10.0f);
    // The arguments are start, velocity, number of points and flight time. The points are 2 / 4 =
    // 0.5 seconds apart starting at 0, so the position at t = 2 is not among them.
    const std::vector<Vec3> points = Kinematics::GetPositions({1, 0, 0}, {2, 10, 0}, 4, 2.0f);
    // t = 0, 0.5, 1, 1.5: x = 1 + 2t, y = 10t - 5t².
    const std::vector<Vec3> expected = {{1, 0, 0}, {2, 3.75f, 0}, {3, 5, 0}, {4, 3.75f, 0}};
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_TRUE(Near(points[i], expected[i])) << i;
    }

    // Asking for no points gives an empty list. A negative count gives the same, and is logged as
    // an error.
    EXPECT_TRUE(Kinematics::GetPositions({1, 0, 0}, {2, 10, 0}, 0, 2.0f).empty());
    TestSupport::LogCapture log;
    EXPECT_TRUE(Kinematics::GetPositions({1, 0, 0}, {2, 10, 0}, -3, 2.0f).empty());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(GravityTest, VerticalRelations) {
    SetGravityY(-10.0f);
    // (-10 - 10) / -10 = 2 seconds from rising at 10 to falling at 10.
    EXPECT_FLOAT_EQ(Kinematics::GetTimeByFinalVelocity(10.0f, -10.0f), 2.0f);
    // Start height plus (final² - initial²) / (2 * gravity): 0 + (0 - 100) / -20 = 5. In the next
    // line the two speeds are equal in size, so the height is back at its start of 3.
    EXPECT_FLOAT_EQ(Kinematics::GetHeightByFinalVelocity(0.0f, 10.0f, 0.0f), 5.0f);
    EXPECT_FLOAT_EQ(Kinematics::GetHeightByFinalVelocity(3.0f, 10.0f, -10.0f), 3.0f);

    // Both formulas divide by gravity. Without it the time is 0 and the height is the start
    // height, with one error from each call.
    SetGravityY(0.0f);
    TestSupport::LogCapture log;
    EXPECT_EQ(Kinematics::GetTimeByFinalVelocity(10.0f, -10.0f), 0.0f);
    EXPECT_EQ(Kinematics::GetHeightByFinalVelocity(3.0f, 10.0f, 0.0f), 3.0f);
    EXPECT_EQ(log.Errors().size(), 2u);
}

class JumpTest : public TestSupport::SceneTest {};

TEST_F(JumpTest, ExecuteHopsOnceToTheTargetOverItsDuration) {
    Engine::Node* holder = GetScene().CreateNode("Raft");
    auto* jump = holder->AddComponent<Gameplay::Jump>();
    jump->duration = 1.0f;
    jump->height = 2.0f;
    EXPECT_EQ(jump->Duration(), 1.0f);

    Engine::Node* jumper = GetScene().CreateNode("Racer");
    jumper->SetPosition({0, 0, 0});
    Engine::Tween tween = jump->Execute(jumper, {4, 0, 10});
    EXPECT_TRUE(tween.IsActive());

    float highest = 0.0f;
    int framesAboveGround = 0;
    // 49 frames stay just short of the 1 second duration, so the loop sees the flight but not the
    // landing. The two frames after it finish the hop and leave the tween inactive.
    for (int frame = 0; frame < 49; ++frame) {
        Frame();
        highest = std::max(highest, jumper->Position().y);
        framesAboveGround += jumper->Position().y > 1e-3f ? 1 : 0;
    }
    EXPECT_NEAR(highest, 2.0f, 0.05f) << "one hop of the set height";
    EXPECT_EQ(framesAboveGround, 49) << "a single hop does not touch down midway";
    Frames(2);
    EXPECT_TRUE(Near(jumper->Position(), {4, 0, 10}));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(JumpTest, TheReturnedTweenCanBeKilled) {
    auto* jump = GetScene().CreateNode("Holder")->AddComponent<Gameplay::Jump>();
    jump->duration = 1.0f;
    Engine::Node* jumper = GetScene().CreateNode("Racer");
    Engine::Tween tween = jump->Execute(jumper, {0, 0, 10});
    Frames(10);
    tween.Kill();
    // Killing the tween leaves the jumper where it is and does not complete the hop. The 60 frames
    // that follow would be enough to reach z = 10 if it were still running.
    const Vec3 stopped = jumper->Position();
    Frames(60);
    EXPECT_EQ(jumper->Position(), stopped);
    EXPECT_LT(stopped.z, 10.0f);
}

} // namespace
