/*
 * Checks when a coroutine routine resumes and what ends it, by running small routines on the
 * scene's scheduler. The routines append lines to one shared log, and most tests start a few,
 * advance the scene by whole frames and compare the log exactly, so order counts as much as
 * content. The fixture empties the log and plays frame 1 first, which is why the earliest
 * resumption is seen at frame 2. Later tests turn to ownership: stopping by handle or by owner,
 * deactivating or destroying the node, and routines that cause their own end while running, being
 * cleaned up or being polled.
 */
#include "test_scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Routine;

// Shared by the coroutines and the tests, so it must be emptied before each test or lines from an
// earlier one would break the exact comparisons.
std::vector<std::string> g_log;

// Remembers which callback of the component ran last. A routine reading it on resuming thus learns
// its place in the frame: "update" means after OnUpdate and before OnLateUpdate.
struct Host : Engine::Component {
    std::string phase = "?";
    void OnFixedUpdate() override { phase = "fixed"; }
    void OnUpdate() override { phase = "update"; }
    void OnLateUpdate() override { phase = "late"; }
};

// The name and the awaiter are taken by value so that they live in the coroutine's frame; a
// reference to the caller's temporary would dangle after the first suspension. The host is a plain
// pointer and must outlive the routine.
Routine Record(Host* host, std::string name, Engine::RoutineDetail::WaitAwaiter wait) {
    g_log.push_back(name + ":begin");
    co_await std::move(wait);
    g_log.push_back(name + ":" + host->phase + "@" +
                    std::to_string(host->GetScene().GetClock().FrameCount()));
}

class Routines : public TestSupport::SceneTest {
protected:
    Routines() {
        g_log.clear();
        node = GetScene().CreateNode("host");
        host = node->AddComponent<Host>();
        // Brings the frame count to 1, so a routine started by a test and waiting one frame logs
        // "@2".
        Frame(); // frame 1
    }
    Engine::Node* node;
    Host* host;
};

TEST_F(Routines, EachWaitResumesInItsPhase) {
    bool flag = false;
    struct TwoPolls : Engine::CustomWait {
        int polls = 0;
        // The first poll answers true and the second false. With one poll a frame, starting in
        // frame 2, the wait ends in frame 3.
        bool KeepWaiting() override { return ++polls < 2; }
    };
    TwoPolls custom;
    host->StartRoutine(Record(host, "next", Engine::NextFrame()));
    // A wait of zero seconds still suspends: it resumes in the next frame, not inside
    // StartRoutine.
    host->StartRoutine(Record(host, "zero", Engine::WaitForSeconds(0.0f)));
    host->StartRoutine(Record(host, "secs", Engine::WaitForSeconds(0.1f)));
    host->StartRoutine(Record(host, "fixed", Engine::WaitForFixedUpdate()));
    host->StartRoutine(Record(host, "end", Engine::WaitForEndOfFrame()));
    host->StartRoutine(Record(host, "until", Engine::WaitUntil([&] { return flag; })));
    host->StartRoutine(Record(host, "custom", Engine::Wait(custom)));
    EXPECT_EQ(g_log.size(), 7u) << "each ran synchronously to its first wait";
    g_log.clear();

    Frame(); // frame 2 (end-of-frame of frame 1 is over, so "end" resumes at the end of frame 2)
    // Set between frames, after the poll of frame 2 has found it false, so "until" resumes in
    // frame 3.
    flag = true;
    // The 0.1 second wait takes five frames, 2 to 6. Running on to frame 7 would also show a
    // routine that resumed twice.
    Frames(5); // frames 3..7
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"fixed:fixed@2", "next:update@2", "zero:update@2", "end:late@2",
                                        "until:update@3", "custom:update@3", "secs:update@6"}));
}

// Two physics steps a frame: a wait for the physics step begun inside one step resumes in the step
// after it, still within the same frame, not in the step it began in.
TEST_F(Routines, AWaitForThePhysicsStepBegunInAStepResumesInTheNextStep) {
    struct StepHost : Engine::Component {
        std::vector<uint64_t> resumedAt;
        uint64_t startedAt = 0;
        void OnFixedUpdate() override {
            // Zero stands for "not started yet", so later steps start no second routine. This
            // relies on the step count being above zero inside a step, which the test asserts.
            if (startedAt == 0) {
                startedAt = GetScene().GetClock().FixedStepCount();
                StartRoutine(WaitOneStep());
            }
        }
        Routine WaitOneStep() {
            co_await Engine::WaitForFixedUpdate();
            resumedAt.push_back(GetScene().GetClock().FixedStepCount());
        }
    };
    auto* stepHost = GetScene().CreateNode("steps")->AddComponent<StepHost>();
    Frame(0.04f);
    ASSERT_NE(stepHost->startedAt, 0u);
    // Comparing the whole list also proves that the routine resumed exactly once. Resuming in its
    // own step would give startedAt itself, and missing the second step of the frame would leave
    // the list empty.
    EXPECT_EQ(stepHost->resumedAt, (std::vector<uint64_t>{stepHost->startedAt + 1}));
}

TEST_F(Routines, RoutinesStartedInOneCallRunInStartOrder) {
    host->StartRoutine(Record(host, "a", Engine::NextFrame()));
    host->StartRoutine(Record(host, "b", Engine::NextFrame()));
    Frame();
    // Both begin lines come first because each StartRoutine runs its routine up to the first wait
    // before returning.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:begin", "b:begin", "a:update@2", "b:update@2"}));
}

TEST_F(Routines, ScaledWaitsFollowTimeScaleAndRealtimeWaitsDoNot) {
    GetScene().GetClock().SetTimeScale(0.0f);
    host->StartRoutine(Record(host, "scaled", Engine::WaitForSeconds(0.05f)));
    host->StartRoutine(Record(host, "real", Engine::WaitForSecondsRealtime(0.05f)));
    Frames(10);
    // At time scale 0 the scaled wait makes no progress in ten frames, while the realtime one ends
    // in the third frame after the start, frame 4.
    EXPECT_EQ(g_log, (std::vector<std::string>{"scaled:begin", "real:begin", "real:update@4"}));
}

TEST_F(Routines, DeactivationEndsRoutinesAndStartingOnAnInactiveNodeLogs) {
    auto handle = host->StartRoutine(Record(host, "r", Engine::NextFrame()));
    EXPECT_TRUE(GetScene().Routines().IsRunning(handle));
    node->SetActive(false);
    EXPECT_FALSE(GetScene().Routines().IsRunning(handle));
    // The call to Record only creates the coroutine; its body does not run until it is started.
    // That is why the refused start leaves no "never:begin" in the log.
    auto none = host->StartRoutine(Record(host, "never", Engine::NextFrame()));
    EXPECT_FALSE(none);
    // Reactivating the node does not revive the routine that deactivation ended, so "r" logs
    // nothing further.
    node->SetActive(true);
    Frames(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:begin"}));
}

Routine DeactivateOwnNode(Engine::Node* node) {
    co_await Engine::NextFrame();
    node->SetActive(false);
    g_log.push_back("after deactivation"); // still runs: the routine ends at its next wait
    co_await Engine::NextFrame();
    g_log.push_back("never");
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnNodeEndsCleanly) {
    auto handle = host->StartRoutine(DeactivateOwnNode(node));
    Frames(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"after deactivation"}));
    EXPECT_FALSE(GetScene().Routines().IsRunning(handle));
}

// Takes as many frames as it is given: started after frame 1 with 2, it resumes in frames 2 and 3
// and logs in frame 3. With 0 it would finish without suspending.
Routine Child(int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await Engine::NextFrame();
    }
    g_log.push_back("child done");
}

Routine Parent(Host* host) {
    auto child = host->StartRoutine(Child(2));
    co_await Engine::Wait(child);
    g_log.push_back("parent resumed@" + std::to_string(host->GetScene().GetClock().FrameCount()));
    co_await Engine::Wait(child); // already over: goes straight on
    g_log.push_back("parent done");
}

TEST_F(Routines, WaitingForAnotherRoutineResumesWhenItEnds) {
    host->StartRoutine(Parent(host));
    Frames(4);
    // The parent resumes in the same frame in which the child ends, 3, and its second wait on the
    // finished child costs no further frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"child done", "parent resumed@3", "parent done"}));
}

TEST_F(Routines, StopEndsOneAndStaleHandlesDoNothing) {
    auto a = host->StartRoutine(Record(host, "a", Engine::NextFrame()));
    host->StartRoutine(Record(host, "b", Engine::NextFrame()));
    host->StopRoutine(a);
    // The handle is stale by now; stopping it again must not touch "b".
    host->StopRoutine(a);
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:begin", "b:begin", "b:update@2"}));
}

// Logs nothing and serves as a filler: 1 ends on the next frame, and 100 outlasts the few frames
// these tests play.
Routine WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await Engine::NextFrame();
    }
}

TEST_F(Routines, StoppingOneOwnersRoutinesLeavesEveryOtherOwnersRunning) {
    // Enough owners that their index grows and owners sharing a probe run leave it in every order.
    constexpr int kOwners = 70;
    constexpr int kEach = 3;
    Engine::RoutineScheduler& routines = GetScene().Routines();
    // Only the addresses matter, as owner keys; the values are neither set nor read.
    int owners[kOwners];
    std::vector<Engine::RoutineHandle> handles[kOwners];
    // Going through all owners once per round interleaves their routines, so no owner's routines
    // are started back to back.
    for (int round = 0; round < kEach; ++round) {
        for (int& owner : owners) {
            routines.Start(WaitFrames(1), &owner); // ends on the next frame, from amid its owner's list
            handles[&owner - owners].push_back(routines.Start(WaitFrames(100), &owner));
        }
    }
    Frame();
    // Picks 31 of the 70 owners: 24 multiples of 3, plus 10 with remainder 2 by 7, less the 3 in
    // both (9, 30 and 51). The other 39 keep 3 routines each, so 117 should still run.
    const auto stopped = [](int owner) { return owner % 3 == 0 || owner % 7 == 2; };
    for (int owner = kOwners - 1; owner >= 0; --owner) {
        if (stopped(owner)) {
            routines.StopAllOwnedBy(&owners[owner]);
        }
    }
    size_t expectedRunning = 0;
    for (int owner = 0; owner < kOwners; ++owner) {
        for (const auto& handle : handles[owner]) {
            EXPECT_EQ(routines.IsRunning(handle), !stopped(owner)) << "owner " << owner;
            expectedRunning += stopped(owner) ? 0 : 1;
        }
    }
    EXPECT_EQ(routines.RunningCount(), expectedRunning);
    // This includes owners already stopped above, for whom the call has nothing left to end.
    for (int& owner : owners) {
        routines.StopAllOwnedBy(&owner);
    }
    EXPECT_EQ(routines.RunningCount(), 0u);
}

// Stops the given owner's routines when its frame goes, as a routine's local cleanup might.
struct StopsOwnerOnExit {
    Engine::RoutineScheduler* routines;
    const void* owner;
    // Runs while the scheduler is already inside StopAllOwnedBy for the same owner, so both calls
    // here re-enter it.
    ~StopsOwnerOnExit() {
        g_log.push_back("cleanup");
        routines->StopAllOwnedBy(owner);
        routines->Start(WaitFrames(100), owner);
    }
};

Routine HoldsCleanup(Engine::RoutineScheduler* routines, const void* owner) {
    StopsOwnerOnExit cleanup{routines, owner};
    // Suspended here, the frame keeps the cleanup object alive; stopping the routine destroys the
    // frame and so runs the destructor.
    co_await Engine::NextFrame();
}

TEST_F(Routines, CleanupThatStopsAndStartsRoutinesOfTheOwnerBeingStoppedEndsOnlyTheEarlierOnes) {
    Engine::RoutineScheduler& routines = GetScene().Routines();
    int owner = 0;
    int other = 0;
    auto first = routines.Start(HoldsCleanup(&routines, &owner), &owner);
    auto second = routines.Start(WaitFrames(100), &owner);
    auto others = routines.Start(WaitFrames(100), &other);
    routines.StopAllOwnedBy(&owner);
    EXPECT_FALSE(routines.IsRunning(first));
    EXPECT_FALSE(routines.IsRunning(second));
    EXPECT_TRUE(routines.IsRunning(others));
    EXPECT_EQ(g_log, (std::vector<std::string>{"cleanup"}));
    // The two are the other owner's routine and the new one. Had the outer stop gone on until the
    // owner had none left, the count would be 1.
    EXPECT_EQ(routines.RunningCount(), 2u) << "the routine started by the cleanup runs on";
}

Routine DestroyOwnNode(Host* host) {
    co_await Engine::NextFrame();
    host->GetScene().Destroy(&host->GetNode());
    g_log.push_back("destroy requested");
    co_await Engine::NextFrame();
    g_log.push_back("never");
}

// The sibling waits on the same host and ends with it, though it did nothing itself; the routine
// on the other node survives.
TEST_F(Routines, DestroyingTheOwnerFromItsRoutineEndsThatOwnersRoutinesOnly) {
    auto* otherHost = GetScene().CreateNode("other")->AddComponent<Host>();
    auto own = host->StartRoutine(DestroyOwnNode(host));
    auto sibling = host->StartRoutine(WaitFrames(100));
    auto others = otherHost->StartRoutine(WaitFrames(100));
    Frames(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"destroy requested"}));
    EXPECT_FALSE(GetScene().Routines().IsRunning(own));
    EXPECT_FALSE(GetScene().Routines().IsRunning(sibling));
    EXPECT_TRUE(GetScene().Routines().IsRunning(others));
    EXPECT_EQ(GetScene().Routines().RunningCount(), 1u);
}

} // namespace

// Sets its flag when the last callable holding it is destroyed.
struct LifeFlag {
    bool* destroyed;
    explicit LifeFlag(bool* flag) : destroyed(flag) {}
    // Not copyable, so the flag is set by one destruction only. The polled lambda holds it through
    // a shared_ptr, since a std::function needs a callable that can be copied.
    LifeFlag(const LifeFlag&) = delete;
    ~LifeFlag() { *destroyed = true; }
};

enum class PollKind { Until, While, Custom };

// Lives in the test, outside the coroutine's frame, so it can still be read after the frame is
// gone.
struct PollProbe {
    bool destroyed = false;           // the callable being polled was destroyed
    bool destroyedDuringCall = false; // ... while it was still running
};

Routine EndsItselfWhilePolled(Engine::Node* node, PollKind kind, bool answerDone, PollProbe* probe) {
    // The copies of this lambda live in the routine's frame, so releasing the frame inside
    // SetActive would destroy the callable in mid-call. The flag is read right after that call to
    // catch this.
    auto poll = [node, answerDone, probe, life = std::make_shared<LifeFlag>(&probe->destroyed)] {
        node->SetActive(false); // ends this routine while it is being polled
        probe->destroyedDuringCall = probe->destroyed;
        return answerDone;
    };
    struct Custom : Engine::CustomWait {
        std::function<bool()> poll;
        bool KeepWaiting() override { return !poll(); }
    };
    Custom custom;
    custom.poll = poll;
    // One named awaiter: with the condition made inside each co_await of a switch, GCC 12 released a
    // capture of it twice when the frame was destroyed (seen under AddressSanitizer).
    Engine::RoutineDetail::WaitAwaiter wait = kind == PollKind::Until ? Engine::WaitUntil(poll)
                                              : kind == PollKind::While
                                                  ? Engine::WaitWhile([poll] { return !poll(); })
                                                  : Engine::Wait(custom);
    co_await std::move(wait);
    g_log.push_back("resumed after its own stop");
}

TEST_F(Routines, AWaitThatEndsItsOwnRoutineWhilePolledIsNeitherResumedNorDestroyedMidCall) {
    const struct {
        PollKind kind;
        bool answerDone;
    } cases[] = {{PollKind::Until, true},  {PollKind::Until, false}, {PollKind::While, true},
                 {PollKind::While, false}, {PollKind::Custom, true}, {PollKind::Custom, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " done " << c.answerDone);
        g_log.clear();
        // The previous case left the node inactive, and a routine cannot be started on an inactive
        // node.
        node->SetActive(true);
        PollProbe probe;
        auto handle = host->StartRoutine(EndsItselfWhilePolled(node, c.kind, c.answerDone, &probe));
        // Still running here shows that starting did not poll the condition, as a poll would have
        // deactivated the node.
        ASSERT_TRUE(GetScene().Routines().IsRunning(handle));
        // The first frame polls and ends the routine; the second would expose a late resumption,
        // above all where the poll answered "done".
        Frames(2);
        EXPECT_FALSE(GetScene().Routines().IsRunning(handle));
        EXPECT_EQ(g_log, std::vector<std::string>{});
        EXPECT_TRUE(probe.destroyed) << "the routine's frame is released once the poll returns";
        EXPECT_FALSE(probe.destroyedDuringCall);
        EXPECT_EQ(GetScene().Routines().RunningCount(), 0u);
    }
}
