/*
 * Runs the camera transitions frame by frame in a small scene and checks where the camera stands,
 * which way it faces and which events were raised. Each test puts a transition component on a
 * holder node, sets its fields and starts it; tests of gradual moves then advance frames to chosen
 * moments before and after the expected end. The frame counts rest on a default frame of 0.02 s,
 * so changing a duration means working out the counts again.
 */
#include "math_print.h"
#include "test_scene.h"

#include "engine/scene/node.h"
#include "engine/time/time.h"
#include "engine/tween/sequence.h"
#include "game/camera/transitions/camera_transform_transition.h"
#include "game/camera/transitions/forward_transition.h"
#include "game/camera/transitions/to_crash_transition.h"
#include "game/camera/transitions/to_raft_transition.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Packages::Cam::Scripts::Transitions;
using Engine::Quat;
using Engine::Vec3;
using TestSupport::Near;
using TestSupport::SameRotation;

// The camera starts at the origin looking along +z, and several tests rely on that without setting
// it.
class TransitionsTest : public TestSupport::SceneTest {
protected:
    TransitionsTest() {
        _camera = GetScene().CreateNode("Camera");
        _target = GetScene().CreateNode("Target");
        _holder = GetScene().CreateNode("Transitions");
    }
    // The time scale is global and one test sets it to 0, so it is put back here to keep later
    // tests from running with game time stopped.
    ~TransitionsTest() override { Engine::Time::SetTimeScale(1.0f); }

    Engine::Node* _camera;
    Engine::Node* _target;
    Engine::Node* _holder;
};

TEST_F(TransitionsTest, ToRaftMovesAtSpeedWhenThatIsQuickEnoughAndInTheLongestTimeOtherwise) {
    struct Case {
        float distance, moveSpeed, moveDuration, duration;
    };
    // The expected duration is distance over speed, capped at moveDuration: 10 / 5 gives 2 s,
    // while 20 / 5 would give 4 s and is cut to 3.
    for (const Case& c : {Case{10, 5, 3, 2}, Case{20, 5, 3, 3}, Case{0, 5, 3, 0},
                          // A speed of 0 never gets there on its own: the move takes the longest time.
                          Case{10, 0, 3, 3}, Case{0, 0, 3, 3},
                          // A negative speed is no speed to move at: the camera is put there at once.
                          Case{10, -5, 3, 0}}) {
        auto* raft = _holder->AddComponent<ToRaftTransition>();
        raft->moveSpeed = c.moveSpeed;
        raft->moveDuration = c.moveDuration;
        raft->rotateDuration = 0.5f;
        raft->offset = {0, 0, 0};
        raft->targetRotation = {30, 90, 0};
        raft->moveEase = Engine::Ease::Linear;
        _camera->SetPosition({0, 0, 0});
        _camera->SetRotation(Quat::Identity());
        _target->SetPosition({0, 0, c.distance});
        Engine::Sequence sequence = raft->Run(*_camera, *_target);
        const std::string label =
            "distance " + std::to_string(c.distance) + " speed " + std::to_string(c.moveSpeed);
        EXPECT_FLOAT_EQ(raft->Duration(), c.duration) << label;

        // Rounds to whole frames and adds one to be past the end: 2 s gives 101 frames, run as 50
        // and then 51. A duration of 0 gives a single frame, which falls in the second part.
        const int moveFrames = static_cast<int>(c.duration / 0.02f + 0.5f) + 1;
        Frames(moveFrames / 2);
        // With no distance or no duration there is no midway point to observe, so those cases skip
        // this check.
        if (c.distance > 0 && c.duration > 0) {
            EXPECT_FALSE(Near(_camera->Position(), {0, 0, c.distance}, 1e-3f)) << label << ": still underway";
        }
        Frames(moveFrames - moveFrames / 2);
        EXPECT_TRUE(Near(_camera->Position(), {0, 0, c.distance}, 1e-3f)) << label << ": arrived by Duration";
        // Another 0.6 s outlasts the 0.5 s turn even when the move itself took no time, so the
        // whole sequence must have ended.
        Frames(30);
        EXPECT_TRUE(SameRotation(_camera->Rotation(), Quat::Euler(30, 90, 0))) << label;
        EXPECT_FALSE(sequence.IsActive()) << label;
    }
}

TEST_F(TransitionsTest, ToRaftAtSpeedIsStillUnderwayBeforeItsDuration) {
    auto* raft = _holder->AddComponent<ToRaftTransition>();
    raft->moveSpeed = 5;
    raft->moveDuration = 3;
    raft->offset = {0, 2, -4};
    raft->moveEase = Engine::Ease::Linear;
    // Target plus offset is (0, 0, 10), which at speed 5 takes 2 s, less than the 3 s limit.
    _target->SetPosition({0, -2, 14}); // end point 10 away
    raft->Run(*_camera, *_target);
    // 51 frames make 1.02 s, or up to 5.1 units of travel, which the 0.15 tolerance allows for.
    Frames(51); // one second in, linear: half way
    EXPECT_TRUE(Near(_camera->Position(), {0, 0, 5}, 0.15f));
}

TEST_F(TransitionsTest, ForwardPointLiesAheadOfTheTargetOrTurnedAroundItAtTheSameHeight) {
    struct Case {
        float angle;
        Vec3 point;
    };
    _target->SetPosition({1, 2, 3});
    // A positive angle turns counter-clockwise seen from above: ahead (+z) becomes -x.
    for (const Case& c : {Case{0, {1, 3.5f, 7}}, Case{90, {-3, 3.5f, 3}}, Case{180, {1, 3.5f, -1}}}) {
        auto* forward = _holder->AddComponent<ForwardTransition>();
        // The sideways 9 appears in none of the expected points; only height and forward distance
        // count. At angle 0 that gives y = 2 + 1.5 and z = 3 + 4, and at 90 the 4 comes off x
        // instead: 1 - 4 = -3.
        forward->forwardOffset = {9, 1.5f, 4};
        forward->rotateAroundAngle = c.angle;
        EXPECT_TRUE(Near(forward->TargetPoint(*_target), c.point, 1e-4f)) << c.angle;
    }
}

TEST_F(TransitionsTest, ForwardMoveInstantRaisesStartedThenFinishedInTheCallAndLooksAtTheTarget) {
    auto* forward = _holder->AddComponent<ForwardTransition>();
    forward->forwardOffset = {0, 0, 5};
    // One string collects both events, so a wrong order or a repeated event fails the comparison
    // as well.
    std::string events;
    forward->Started.Add(this, [&] { events += "S"; });
    forward->Finished.Add(this, [&] { events += "F"; });
    _target->SetPosition({0, 0, 10});
    forward->MoveInstant(*_camera, *_target);
    // No frame has run yet, so both events and the final placement must come from the call itself.
    EXPECT_EQ(events, "SF");
    EXPECT_TRUE(Near(_camera->Position(), {0, 0, 15}));
    EXPECT_TRUE(Near(_camera->Forward(), {0, 0, -1}));
}

TEST_F(TransitionsTest, ForwardMoveSmoothTurnsGraduallyAndFinishesOnlyWhenTheMoveCompletes) {
    auto* forward = _holder->AddComponent<ForwardTransition>();
    forward->forwardOffset = {0, 0, 5};
    forward->moveDuration = 1.0f;
    forward->lookAtSpeed = 2.0f;
    forward->lookAtAcceleration = 4.0f;
    std::string events;
    forward->Started.Add(this, [&] { events += "S"; });
    forward->Finished.Add(this, [&] { events += "F"; });
    _camera->SetPosition({10, 0, 0}); // looking along +z, 45 degrees off the target
    _target->SetPosition({0, 0, 10});
    forward->MoveSmooth(*_camera, *_target);
    EXPECT_EQ(events, "S");

    // 0.6 s is enough to reach top turning speed, since 2 / 4 takes 0.5 s, but falls short of the
    // 1 s move.
    Frames(30);
    EXPECT_EQ(events, "S");
    EXPECT_FLOAT_EQ(forward->LookAtSpeedNow(), 2.0f) << "accelerated to its top speed";
    // Measured from the camera's present position, because the direction to the target changes as
    // the camera moves.
    const Vec3 look = (_target->Position() - _camera->Position()).Normalized();
    EXPECT_GT(Vec3::Angle(_camera->Forward(), look), 1.0f) << "still turning";
    // Brings the total to 1.1 s, just past the end of the move.
    Frames(25);
    EXPECT_EQ(events, "SF");
    EXPECT_TRUE(Near(_camera->Position(), {0, 0, 15}));
    EXPECT_TRUE(Near(_camera->Forward(), {0, 0, -1}));
}

TEST_F(TransitionsTest, ToCrashSlidesOnRealTimeAndBackOnGameTime) {
    auto* crash = _holder->AddComponent<ToCrashTransition>();
    crash->moveDuration = 0.2f;
    _camera->SetPosition({0, 3, 7});
    crash->MoveSmooth(*_camera, 4.0f);
    // Game time stops only after the slide has begun; the 15 frames are 0.3 s of real time against
    // a 0.2 s slide.
    Engine::Time::SetTimeScale(0.0f);
    Frames(15);
    EXPECT_TRUE(Near(_camera->Position(), {4, 3, 7})) << "slow motion does not hold the slide";
    // The way back is started while game time stands still, so the same 15 frames must leave the
    // camera where it is until the scale returns to 1.
    crash->Reset(*_camera);
    Frames(15);
    EXPECT_TRUE(Near(_camera->Position(), {4, 3, 7})) << "the way back waits for game time";
    Engine::Time::SetTimeScale(1.0f);
    Frames(15);
    EXPECT_TRUE(Near(_camera->Position(), {0, 3, 7}));
}

TEST_F(TransitionsTest, TransformTransitionTakesTheCameraToAStoredPlacement) {
    auto* transition = _holder->AddComponent<CameraTransformTransition>();
    transition->moveDuration = 0.4f;
    transition->rotateDuration = 0.2f;
    const Structures::TransformValues placement({3, 4, 5}, Vec3{10, 20, 0});
    transition->Run(*_camera, placement);
    // 0.24 s lies between the 0.2 s turn and the 0.4 s move, so the rotation is complete while the
    // position is not; ten more frames reach 0.44 s.
    Frames(12);
    EXPECT_TRUE(SameRotation(_camera->Rotation(), placement.Rotation)) << "the turn ends first";
    EXPECT_FALSE(Near(_camera->Position(), placement.Position));
    Frames(10);
    EXPECT_TRUE(Near(_camera->Position(), placement.Position));
}

} // namespace
