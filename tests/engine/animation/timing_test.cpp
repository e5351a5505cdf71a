/*
 * Steps small animator graphs frame by frame and checks how far state times, exit times and
 * transitions have moved. Each test parses a graph from inline JSON, advances the scene with Frame
 * or Frames and reads the state back from the animator. The expected numbers rest on a frame of
 * 0.02 s, so an extra frame call shifts the times read after it.
 */
#include "animator_test_support.h"

#include "engine/animation/animator_system.h"

namespace {

using namespace AnimationTest;
using Engine::Animator;

using AnimatorTiming = AnimatorTest;

TEST_F(AnimatorTiming, TimeIsScaledFrameTimeTimesAnimatorAndStateSpeed) {
    Animator* animator = MakeAnimator(R"({"parameters": [{"name": "Mult", "type": "float", "default": 1}],
      "layers": [{"name": "Base", "states": [{"name": "Run", "length": 1, "loop": true, "speed": 2, "speedParameter": "Mult"}]}]})");
    auto time = [&] { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; };
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f) << "one pass at the state's speed";
    Frame();
    // One frame of 0.02 s at state speed 2 and Mult 1 covers 0.04 of the 1 s clip length.
    EXPECT_NEAR(time(), 0.04f, 1e-6f);

    animator->SetFloat("Mult", 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).speedMultiplier, 0.5f);
    Frame();
    // The speed is now 2 x 0.5 = 1, so this frame adds 0.02. The 0.04 already played is kept as it
    // was, not rescaled to the new speed.
    EXPECT_NEAR(time(), 0.06f, 1e-6f);

    animator->SetSpeed(3.0f);
    Frame();
    // The animator's own speed multiplies on top: 0.02 x 3 x 1 adds 0.06.
    EXPECT_NEAR(time(), 0.12f, 1e-6f);

    GetScene().GetClock().SetTimeScale(0.0f);
    Frame();
    EXPECT_NEAR(time(), 0.12f, 1e-6f) << "paused with the game";
    animator->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    Frame();
    EXPECT_NEAR(time(), 0.18f, 1e-6f) << "unscaled animators run on real time";

    // A negative speed is clamped to zero, so an animator cannot be run backwards this way.
    animator->SetSpeed(-1.0f);
    EXPECT_FLOAT_EQ(animator->Speed(), 0.0f);
}

TEST_F(AnimatorTiming, ALoopingExitTimeIsMetOncePerLoopAndOtherwiseOnceReached) {
    Animator* animator = MakeAnimator(R"({"parameters": [{"name": "Go", "type": "bool"}],
      "layers": [{"name": "Base", "states": [
        {"name": "Loop", "length": 1, "loop": true,
         "transitions": [{"to": "Once", "conditions": [{"parameter": "Go", "mode": "If"}], "exitTime": 0.5}]},
        {"name": "Once", "length": 0.1, "transitions": [{"to": "End", "exitTime": 1}]},
        {"name": "End"}]}]})");
    Frames(30); // Loop at 0.6, past this loop's exit time
    animator->SetBool("Go", true);
    Frames(44); // to 1.48
    EXPECT_EQ(Current(*animator), "Base.Loop") << "waits for the next loop's exit time";
    Frames(2); // past 1.5
    EXPECT_EQ(Current(*animator), "Base.Once");

    Frames(4); // Once at 0.8
    EXPECT_EQ(Current(*animator), "Base.Once");
    Frames(2); // past 1
    EXPECT_EQ(Current(*animator), "Base.End");
}

TEST_F(AnimatorTiming, ANormalisedTransitionDurationIsAFractionOfTheSourceAndTheOffsetStartsTheTarget) {
    Animator* animator = MakeAnimator(R"({"parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [{"name": "Base", "states": [
        {"name": "A", "length": 2, "loop": true,
         "transitions": [{"to": "B", "conditions": [{"parameter": "Go", "mode": "If"}], "duration": 0.25,
                          "fixedDuration": false, "offset": 0.5}]},
        {"name": "B", "length": 1}]}]})");
    Frame();
    animator->SetTrigger("Go");
    Frame();
    // A quarter of A's 2 s length gives 0.5 s, which is 25 frames.
    EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).duration, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f) << "starts at its offset";
    // After 24 more frames 0.48 s of the blend has passed, so it is still running; the next frame
    // completes it.
    Frames(24);
    EXPECT_TRUE(animator->IsInTransition(0));
    Frame();
    EXPECT_FALSE(animator->IsInTransition(0));
    // B started at 0.5 and ran through the 25 frames of the blend, which adds 0.5 of its 1 s
    // length.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-5f);
}

TEST_F(AnimatorTiming, TheSystemEvaluatesEnabledAnimatorsOnly) {
    const char* graph = R"({"layers": [{"name": "Base", "states": [{"name": "A", "loop": true}]}]})";
    Animator* first = MakeAnimator(graph, "First");
    Animator* second = MakeAnimator(graph, "Second");
    auto& system = GetScene().Service<Engine::AnimatorSystem>();
    EXPECT_EQ(system.Count(), 2u);
    first->SetKeepAnimatorStateOnDisable(true);
    first->SetEnabled(false);
    EXPECT_EQ(system.Count(), 1u);
    Frames(5);
    EXPECT_FLOAT_EQ(first->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // The state gives no length, and 5 x 0.02 s reading as 0.1 shows that it counts as 1 s long.
    EXPECT_NEAR(second->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);
    GetScene().Destroy(&second->GetNode());
    // Destroying a node is deferred, so a frame has to pass before the count is read; the first
    // animator is still disabled.
    Frame();
    EXPECT_EQ(system.Count(), 0u);
}

} // namespace
