/*
 * Checks how the slow motion controller moves the clock's time scale and physics step along an
 * enter and an exit recipe. Activate starts the way in, Deactivate starts the way out from
 * wherever time stands, and Reset drops the running animation and restores normal time at once.
 * The animations count real time, so they finish even at a time scale of 0. The clock is shared
 * between the cases of a test, so some loops put it back first.
 */
#include "engine/time/time.h"
#include "game/effects/slow_motion_animation.h"
#include "game/effects/slow_motion_controller.h"
#include "log_capture.h"

#include "test_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Packages::SlowMotion::SlowMotionAnimation;
using Packages::SlowMotion::SlowMotionController;

// withStep decides whether the physics step is scaled along with time or left as it is.
std::shared_ptr<SlowMotionAnimation> Recipe(float target, float duration, Engine::Ease ease, bool withStep) {
    auto recipe = std::make_shared<SlowMotionAnimation>();
    recipe->targetValue = target;
    recipe->duration = duration;
    recipe->ease = ease;
    recipe->useFixedDeltaTime = withStep;
    return recipe;
}

class SlowMotion : public TestSupport::SceneTest {
protected:
    SlowMotion() {
        controller = GetScene().CreateNode("SlowMotion")->AddComponent<SlowMotionController>();
        // The controller gets plain pointers here while the fixture's shared pointers keep the
        // recipes alive. Both members are initialised before this body runs, whatever their place
        // in the class.
        controller->enterSlowAnimation = enter.get();
        controller->exitSlowAnimation = exit.get();
    }
    Engine::Clock& Clock() { return *Engine::Time::Current(); }

    // 0.2 s of real time each way: ten frames.
    std::shared_ptr<SlowMotionAnimation> enter = Recipe(0.25f, 0.2f, Engine::Ease::Linear, true);
    std::shared_ptr<SlowMotionAnimation> exit = Recipe(1.0f, 0.2f, Engine::Ease::Linear, true);
    SlowMotionController* controller;
};

TEST_F(SlowMotion, TheRecipeReachesItsTargetOnRealTimeAndMovesThePhysicsStepOnlyWhenAsked) {
    struct Case {
        bool withStep;
        float endStep;
    };
    // A step that follows the time scale ends at 0.25 * 0.02 = 0.005; otherwise it stays at 0.02.
    for (const Case c : {Case{true, 0.25f * 0.02f}, Case{false, 0.02f}}) {
        SCOPED_TRACE(c.withStep ? "with the physics step" : "time scale only");
        // The previous case left the clock slowed down, so both values are set back to give each
        // case the same start.
        Clock().SetTimeScale(1.0f);
        Clock().SetFixedDeltaTime(0.02f);
        enter->useFixedDeltaTime = c.withStep;
        controller->Activate();
        Frames(5);
        EXPECT_GT(Clock().TimeScale(), 0.25f) << "still on its way after half its real time";
        EXPECT_LT(Clock().TimeScale(), 1.0f);
        // Eleven frames in all, one more than the ten the recipe needs, so rounding cannot leave
        // it just short of the target.
        Frames(6);
        EXPECT_FLOAT_EQ(Clock().TimeScale(), 0.25f);
        EXPECT_FLOAT_EQ(Clock().FixedDeltaTime(), c.endStep);
        EXPECT_FALSE(controller->Animation().IsActive());
    }
}

TEST_F(SlowMotion, ResetDuringTheEnterAnimationStopsItAndRestoresNormalTimeAtOnce) {
    controller->Activate();
    Frames(4);
    ASSERT_LT(Clock().TimeScale(), 1.0f);
    ASSERT_LT(Clock().FixedDeltaTime(), 0.02f);
    controller->Reset();
    EXPECT_FLOAT_EQ(Clock().TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Clock().FixedDeltaTime(), SlowMotionController::DefaultFixedDeltaTime);
    // Enough frames for the old animation to have reached 0.25 if it were still running.
    Frames(10);
    EXPECT_FLOAT_EQ(Clock().TimeScale(), 1.0f) << "the killed sequence moves nothing any more";
    EXPECT_FLOAT_EQ(Clock().FixedDeltaTime(), 0.02f);
}

TEST_F(SlowMotion, DeactivateHalfwayLeavesFromWhereTimeStandsAndFinishesEvenWhileTimeIsStopped) {
    // Slowing to a full stop: the leaving must still run, since it counts real time.
    enter->targetValue = 0.0f;
    controller->Activate();
    Frames(5);
    // About 0.5: half of the linear way from 1 down to 0.
    const float halfway = Clock().TimeScale();
    ASSERT_GT(halfway, 0.0f);
    controller->Deactivate();
    Frame();
    // Completing the enter sequence instead would have jumped to its target, 0, and the scale
    // would now be below halfway.
    EXPECT_GE(Clock().TimeScale(), halfway) << "the enter sequence was killed, not completed";
    Frames(11);
    EXPECT_FLOAT_EQ(Clock().TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Clock().FixedDeltaTime(), 0.02f);

    controller->Activate();
    Frames(11);
    EXPECT_EQ(Clock().TimeScale(), 0.0f);
    // Scaling the step by 0 would give a step of 0, so it stops at a small positive minimum
    // instead.
    EXPECT_FLOAT_EQ(Clock().FixedDeltaTime(), SlowMotionAnimation::MinFixedDeltaTime);
    controller->Deactivate();
    Frames(11);
    EXPECT_FLOAT_EQ(Clock().TimeScale(), 1.0f) << "slow motion that ends while time stands still";
}

TEST_F(SlowMotion, OvershootingEasesNeverTakeTheClockBelowItsFloors) {
    // Back and elastic eases leave the range between start and target; OutBack, for one, passes
    // its target before settling, which would take a scale heading for 0 below it.
    for (const Engine::Ease ease : {Engine::Ease::InBack, Engine::Ease::OutBack, Engine::Ease::OutElastic,
                                    Engine::Ease::InOutElastic}) {
        SCOPED_TRACE(static_cast<int>(ease));
        // Each ease has to start from normal time, not from the full stop the one before it ended
        // in.
        controller->Reset();
        enter->targetValue = 0.0f;
        enter->ease = ease;
        controller->Activate();
        float lowestScale = 1.0f;
        float lowestStep = 1.0f;
        // The lowest values are gathered on each frame because an overshoot is brief and gone by
        // the end.
        for (int i = 0; i < 12; ++i) {
            Frame();
            lowestScale = std::min(lowestScale, Clock().TimeScale());
            lowestStep = std::min(lowestStep, Clock().FixedDeltaTime());
        }
        EXPECT_GE(lowestScale, 0.0f);
        EXPECT_GE(lowestStep, SlowMotionAnimation::MinFixedDeltaTime);
        EXPECT_EQ(Clock().TimeScale(), 0.0f);
    }
}

TEST_F(SlowMotion, WithoutARecipeTimeStaysAndTheGapIsReported) {
    // A missing recipe has to be logged and leave time running normally, not crash.
    controller->enterSlowAnimation = nullptr;
    TestSupport::LogCapture log;
    controller->Activate();
    Frames(12);
    EXPECT_FLOAT_EQ(Clock().TimeScale(), 1.0f);
    EXPECT_TRUE(log.Contains("no enterSlowAnimation"));
}

} // namespace
