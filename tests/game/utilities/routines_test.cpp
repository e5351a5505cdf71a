/*
 * Tests a frame-count wait and the coroutine runner, first by polling the wait directly and then
 * through a scene that is ticked by hand. Scene time moves only through Frame and Frames, so each
 * check of a counter or a handle is tied to a known frame. The fixture puts a runner into a new
 * scene for each test.
 */
#include "game/utilities/coroutine_runner.h"
#include "game/utilities/wait_for_frames.h"

#include "test_scene.h"

#include <vector>

namespace {

using Utilities::CoroutineRunner;
using Utilities::WaitForFrames;

TEST(FrameWait, EndsOnTheNthPollAndResetStartsAgain) {
    WaitForFrames three(3);
    // A braced list evaluates its elements left to right, so the vector holds the answers in poll
    // order. Asking is what counts the frames down: a wait of 3 gives true, true, false.
    EXPECT_EQ((std::vector<bool>{three.KeepWaiting(), three.KeepWaiting(), three.KeepWaiting()}),
              (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(three.KeepWaiting()) << "stays released";
    three.Reset();
    EXPECT_EQ((std::vector<bool>{three.KeepWaiting(), three.KeepWaiting(), three.KeepWaiting()}),
              (std::vector<bool>{true, true, false}));

    // A wait of N holds for N - 1 polls, so 1 is released by the first. Zero and negative counts
    // must behave the same way instead of waiting forever.
    for (int frames : {1, 0, -5}) {
        WaitForFrames shortWait(frames);
        EXPECT_FALSE(shortWait.KeepWaiting()) << frames;
    }
}

class Runner : public TestSupport::SceneTest {
protected:
    Runner() {
        runnerNode = GetScene().CreateNode("Runner");
        runner = runnerNode->AddComponent<CoroutineRunner>();
    }
    Engine::Node* runnerNode;
    CoroutineRunner* runner;
};

// The coroutine keeps references, not copies, so the wait and the counter must outlive the
// routine. resumedAt is written only after the wait ends, so 0 means it is still waiting.
Engine::Routine CountFrameWait(WaitForFrames& wait, uint64_t& resumedAt, Engine::Scene& scene) {
    co_await Engine::Wait(wait);
    resumedAt = scene.GetClock().FrameCount();
}

TEST_F(Runner, RoutineWaitingForFramesResumesOnTheNthFrameAfterTheWaitBegan) {
    Frame();
    const uint64_t began = GetScene().GetClock().FrameCount();
    WaitForFrames wait(3);
    uint64_t resumedAt = 0;
    runner->Run(CountFrameWait(wait, resumedAt, GetScene()));
    Frames(2);
    EXPECT_EQ(resumedAt, 0u);
    Frame();
    EXPECT_EQ(resumedAt, began + 3);

    // The wait is still released from the first run, so reusing it without a reset would not hold
    // the second routine for three frames. That routine begins at began + 3 and ends at began + 6.
    wait.Reset();
    resumedAt = 0;
    runner->Run(CountFrameWait(wait, resumedAt, GetScene()));
    Frames(3);
    EXPECT_EQ(resumedAt, began + 6) << "a reset wait counts from the start again";
}

TEST_F(Runner, InstanceIsTheCreatedRunnerUntilItIsDestroyed) {
    EXPECT_EQ(CoroutineRunner::Instance(), runner);
    Engine::Node* other = GetScene().CreateNode("Other");
    // The newest runner takes over as the instance, so destroying the older one below must not
    // clear it.
    auto* second = other->AddComponent<CoroutineRunner>();
    EXPECT_EQ(CoroutineRunner::Instance(), second);
    GetScene().Destroy(runner);
    Frame();
    EXPECT_EQ(CoroutineRunner::Instance(), second) << "destroying another runner keeps it";
    GetScene().Destroy(other);
    Frame();
    EXPECT_EQ(CoroutineRunner::Instance(), nullptr);
}

TEST_F(Runner, WaitRunsTheActionAfterTheDelayInScaledTime) {
    // At half scale a 0.02 s frame adds 0.01 s, so the 0.1 s delay takes about ten frames. The
    // checks sit at nine and eleven, which keeps float rounding at the tenth from mattering.
    GetScene().GetClock().SetTimeScale(0.5f);
    int calls = 0;
    runner->Wait(0.1f, [&] { ++calls; });
    Frames(9); // 0.09 s of scaled time
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(Runner, WaitWithoutAnActionJustEndsAndStopCancels) {
    // Even a zero delay lasts until the next frame, so the handle is still running right after the
    // call.
    const Engine::RoutineHandle empty = runner->Wait(0.0f, nullptr);
    EXPECT_TRUE(GetScene().Routines().IsRunning(empty));
    Frame();
    EXPECT_FALSE(GetScene().Routines().IsRunning(empty));

    int calls = 0;
    const Engine::RoutineHandle pending = runner->Wait(0.05f, [&] { ++calls; });
    runner->Stop(pending);
    // An empty handle names no routine, and stopping it must be harmless.
    runner->Stop({});
    Frames(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(Runner, RoutinesGoOnAfterTheObjectThatStartedThemIsGone) {
    struct Starter : Engine::Component {
        int* calls = nullptr;
        void OnStart() override {
            // The pointer is copied to a local so that the lambda holds it by value. Capturing
            // this would leave the action reading a destroyed component.
            int* counter = calls;
            CoroutineRunner::Instance()->Wait(0.05f, [counter] { ++*counter; });
        }
    };
    int calls = 0;
    Engine::Node* starterNode = GetScene().CreateNode("Starter");
    starterNode->AddComponent<Starter>()->calls = &calls;
    // OnStart needs a frame to run and start the wait before its node is destroyed.
    Frame();
    GetScene().Destroy(starterNode);
    Frames(5);
    EXPECT_EQ(calls, 1);
}

} // namespace
