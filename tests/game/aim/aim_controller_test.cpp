/*
 * Drives the aim controller on a small hand-built player and checks how drags become view angles.
 * A drag sample updates the target rotation, clamped in pitch and yaw, and physics ticks then turn
 * the pivot towards it at a limited speed. The player's own target rotation is taken from the
 * pivot's yaw during an Aim call, so the tests alternate Aim and ticks in a deliberate order.
 */
#include "engine/camera/screen.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"
#include "game/character/player_aim_controller.h"
#include "game/input/input_result.h"
#include "math_print.h"

#include "test_scene.h"

#include <gtest/gtest.h>

namespace {

using Gameplay::Character::PlayerAimController;

TEST(AimBounds, AnglesAboveHalfATurnStandForNegativeOnes) {
    // Angles run from 0 to 360, so 350 means -10 and 300 means -60. A clamped pitch comes back as
    // the bound itself (-10), while a clamped left yaw comes back wrapped (330).
    const Others::FloatRange pitch{-10.0f, 20.0f};
    struct Case {
        float x, y;
        float clampedX, clampedY;
    };
    const Case cases[] = {
        {350, 0, 350, 0},     // -10: the lower bound itself
        {300, 0, -10, 0},     // -60: written back as the bound, -10
        {25, 0, 20, 0},       // above the upper bound
        {15, 0, 15, 0},       // inside
        {0, 40, 0, 30},       // yaw beyond the right limit
        {0, 300, 0, 330},     // -60 in yaw to -30
        {0, 335, 0, 335},     // -25: inside
        {0, 30, 0, 30},       // the limit itself
        {200, 200, -10, 330}, // far round on both axes
    };
    for (const Case& c : cases) {
        // The roll of 12 goes in so that the zero checked below shows it was discarded rather than
        // merely absent.
        const Engine::Vec3 clamped = PlayerAimController::ClampAngles({c.x, c.y, 12.0f}, pitch, 30.0f);
        EXPECT_FLOAT_EQ(clamped.x, c.clampedX) << "pitch " << c.x;
        EXPECT_FLOAT_EQ(clamped.y, c.clampedY) << "yaw " << c.y;
        EXPECT_EQ(clamped.z, 0.0f) << "roll is dropped";
    }
}

// The player's root with the pivot under its container, as the shipped prefab has them.
class PlayerAim : public TestSupport::SceneTest {
protected:
    PlayerAim() {
        // The height of 1920 sets the drag scale: with a sensitivity of 90, a drag of 300 pixels
        // turns 300 / 1920 * 90, about 14 degrees.
        Engine::Screen::SetSize(1080, 1920);
        Engine::Node* root = GetScene().CreateNodeForBuild("Player");
        container = GetScene().CreateNode("CameraContainer", root);
        pivot = GetScene().CreateNode("CameraPivot", container);
        pivot->SetLocalPosition({0, 1.5f, 0});
        free = GetScene().CreateNode("Free");
        aim = root->AddComponent<PlayerAimController>();
        aim->sensitivity = 90.0f;
        aim->rotationSpeed = 100.0f;
        aim->xBounds = {-10.0f, 20.0f};
        aim->yBound = 30.0f;
        aim->followTarget = pivot;
        aim->playerContainer = container;
        aim->freeContainer = free;
        // The fields and node links are set before the build completes, so the component starts
        // with them in place.
        GetScene().CompleteBuild(root);
        Frame();
    }
    ~PlayerAim() override {
        // The screen size is static state, so it is put back for the tests that run afterwards.
        Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
    }

    // A drag sample moving (dx, dy) pixels since the previous one.
    static Controllers::InputResult Drag(float dx, float dy) {
        Controllers::InputResult sample(1920.0f / 1080.0f);
        sample.Position.Previous = {540, 960, 0};
        sample.Position.Current = {540 + dx, 960 + dy, 0};
        return sample;
    }
    // Outside a frame the clock reads the last frame's length, which the fixture keeps at one physics step.
    void PhysicsSteps(int count) {
        for (int i = 0; i < count; ++i) {
            aim->FixedTick();
        }
    }

    Engine::Node* container;
    Engine::Node* pivot;
    Engine::Node* free;
    PlayerAimController* aim;
};

TEST_F(PlayerAim, DraggingFarStopsAtTheYawLimitOnEitherSide) {
    // Twenty drags of about 14 degrees would add up to 281 without the limit.
    for (int i = 0; i < 20; ++i) {
        aim->Aim(Drag(300, 0));
    }
    EXPECT_NEAR(aim->TargetRotation().EulerAngles().y, 30.0f, 1e-3f);
    // Going from 30 to -30 takes 60 degrees, or five of these drags; the surplus shows that the
    // far limit holds too.
    for (int i = 0; i < 40; ++i) {
        aim->Aim(Drag(-300, 0));
    }
    EXPECT_NEAR(aim->TargetRotation().EulerAngles().y, 330.0f, 1e-3f);
    aim->Aim(Drag(0, 0));
    EXPECT_NEAR(aim->TargetRotation().EulerAngles().y, 330.0f, 1e-3f) << "no movement, no turn";
    for (int i = 0; i < 20; ++i) {
        // A negative dy raises the pitch, and two such drags already pass the upper bound of 20.
        aim->Aim(Drag(0, -300));
    }
    EXPECT_NEAR(aim->TargetRotation().EulerAngles().x, 20.0f, 1e-3f) << "dragging down tilts the view down";
}

TEST_F(PlayerAim, ThePivotFollowsAtItsSpeedAndTheRacerTakesThePivotsYaw) {
    aim->Aim(Drag(480, 0)); // a quarter of the screen height: 22.5 degrees
    EXPECT_NEAR(aim->PlayerTargetRotation().EulerAngles().y, 0.0f, 1e-3f) << "the pivot has not turned yet";
    const float step = Engine::Time::DeltaTime();
    PhysicsSteps(5);
    // Five steps of 0.02 s at 100 degrees a second give 10 degrees, still short of the 22.5 asked
    // for.
    EXPECT_NEAR(pivot->EulerAngles().y, 5 * step * aim->rotationSpeed, 1e-2f);
    // A drag of zero leaves the target alone but makes the controller read the pivot's yaw again.
    aim->Aim(Drag(0, 0));
    EXPECT_NEAR(aim->PlayerTargetRotation().EulerAngles().y, pivot->EulerAngles().y, 1e-3f);
    // A hundred steps could cover 200 degrees, so the pivot has time to arrive and must stop
    // there.
    PhysicsSteps(100);
    EXPECT_NEAR(pivot->EulerAngles().y, 22.5f, 1e-2f) << "never past the drag";
}

TEST_F(PlayerAim, ResetAimKeepsThePivotAndResetPutsItBackUnderThePlayer) {
    aim->Aim(Drag(300, 0));
    // Three steps turn about 6 of the 14 degrees, which leaves the pivot in the middle of its
    // turn.
    PhysicsSteps(3);
    const Engine::Quat lifted = pivot->Rotation();
    aim->ResetAim();
    // These steps would finish the turn if ResetAim had kept the old target.
    PhysicsSteps(20);
    EXPECT_TRUE(Engine::Quat::Angle(pivot->Rotation(), lifted) < 1e-2f) << "the pivot stays where it was";

    GetScene().Find("Player")->SetPosition({0, 0, 10});
    aim->FreeFollowTarget();
    EXPECT_EQ(pivot->Parent(), free);
    // The position is read after the pivot changes parent, so the next move of the player tests
    // the new parent alone.
    const Engine::Vec3 left = pivot->Position();
    GetScene().Find("Player")->SetPosition({0, 0, 20});
    EXPECT_EQ(pivot->Position(), left) << "free of the racer";

    aim->Reset();
    EXPECT_EQ(pivot->Parent(), container);
    // This is the local offset the fixture gave the pivot before the build completed.
    EXPECT_EQ(pivot->LocalPosition(), (Engine::Vec3{0, 1.5f, 0}));
    EXPECT_EQ(pivot->Rotation(), Engine::Quat::Identity());
    EXPECT_EQ(aim->PlayerTargetRotation(), Engine::Quat::Identity());
    PhysicsSteps(20);
    EXPECT_EQ(pivot->Rotation(), Engine::Quat::Identity()) << "the drag before Reset is forgotten";
}

} // namespace
