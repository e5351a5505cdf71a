/*
 * Checks how frames of varying length turn into fixed physics steps and what the clock reports
 * meanwhile. A component counts the steps, and the tests drive the scene with chosen frame lengths
 * and time scales.
 */
#include "test_scene.h"

#include "engine/time/time.h"

#include <cmath>

namespace {

struct StepCounter : Engine::Component {
    int steps = 0;
    // Holds the frame time seen during the latest step, to be compared with the value outside one.
    float deltaInStep = 0.0f;
    void OnFixedUpdate() override {
        ++steps;
        deltaInStep = Engine::Time::DeltaTime();
    }
};

struct StepCase {
    float frameLength;
    float timeScale;
    int frames;
    int expectedSteps;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// StepCase.
void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.frames << " frames of " << c.frameLength << " s at scale " << c.timeScale;
}

class FixedSteps : public TestSupport::SceneTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedSteps, AccumulateScaledTime) {
    const StepCase& c = GetParam();
    auto* counter = GetScene().CreateNode("n")->AddComponent<StepCounter>();
    GetScene().GetClock().SetTimeScale(c.timeScale);
    Frames(c.frames, c.frameLength);
    EXPECT_EQ(counter->steps, c.expectedSteps);
}

// Expected steps are frames times length times scale, divided by the 0.02 s step. For example, 10
// frames of 0.02 s at scale 0.5 give 0.1 s, hence 5 steps. The last row would come to 50 steps,
// but one frame runs at most 8.
INSTANTIATE_TEST_SUITE_P(FrameLengthsAndScales, FixedSteps,
                         ::testing::Values(StepCase{0.02f, 1.0f, 50, 50},        // one step a frame
                                           StepCase{1.0f / 60.0f, 1.0f, 60, 50}, // 60 fps, 50 steps a second
                                           StepCase{0.04f, 1.0f, 10, 20},        // two steps a frame
                                           StepCase{0.02f, 0.5f, 10, 5}, // slow motion halves the steps
                                           StepCase{0.02f, 0.0f, 10, 0}, // paused
                                           StepCase{1.0f, 1.0f, 1, 8})); // capped per frame

// TEST_F runs this once without a parameter, so GetParam must not be called here.
TEST_F(FixedSteps, FrameTimeInsideAPhysicsStepIsTheFixedStep) {
    auto* counter = GetScene().CreateNode("n")->AddComponent<StepCounter>();
    GetScene().GetClock().SetFixedDeltaTime(0.01f);
    Frame(0.05f);
    EXPECT_EQ(counter->steps, 5);
    EXPECT_FLOAT_EQ(counter->deltaInStep, 0.01f);
    // Once the steps are over, the same call reports the frame's length again and not the 0.01 s
    // step.
    EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), 0.05f);
}

TEST_F(FixedSteps, ClockReportsScaledAndUnscaledTime) {
    Engine::Clock& clock = GetScene().GetClock();
    clock.SetTimeScale(0.5f);
    Frames(10, 0.1f);
    // Ten frames of 0.1 s make 1 s of unscaled time and, at scale 0.5, half a second of game time.
    EXPECT_NEAR(clock.GameTime(), 0.5, 1e-6);
    EXPECT_NEAR(clock.UnscaledTime(), 1.0, 1e-6);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.1f);
    EXPECT_EQ(clock.FrameCount(), 10u);
    // A negative scale is clamped to 0, so time can pause but not run backwards.
    clock.SetTimeScale(-3.0f);
    EXPECT_EQ(clock.TimeScale(), 0.0f);
}

} // namespace
