/*
 * Covers what ends, holds or interrupts a tween: kills, early completion, pausing, destroyed
 * nodes, stale handles, other scenes and callbacks that act on tweens. Each test starts tweens on
 * nodes or plain floats, ticks the scene through the fixture's Seconds or Frame, then reads the
 * handles, the values and the callback counters. The callbacks capture the test's locals by
 * reference, so those locals have to outlive the frames that run them. Ordering within a frame
 * matters in several tests: tweens update in the order they were made, and routines are polled
 * before them.
 */
#include "tween_fixture.h"

#include "log_capture.h"

#include "engine/routine/routine.h"
#include "engine/tween/tween_wait.h"

#include <string>
#include <vector>

namespace {

using Engine::Ease;
using Engine::Node;
using Engine::Sequence;
using Engine::Tween;
using Engine::Vec3;

class TweenControl : public TweenTests::TweenTest {};

TEST_F(TweenControl, KillStopsWithoutCompletingAndKillWithCompleteCompletes) {
    Node* killed = MakeNode("killed");
    Node* completed = MakeNode("completed");
    int killedCompletions = 0, completedCompletions = 0;
    // Linear makes the halfway point exact: after 0.5 s of 1 s, x is 4 * 0.5 = 2. The other tween
    // can keep the default ease, since completing it jumps to its end anyway.
    Tween a = Tween::MoveX(killed, 4.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++killedCompletions; });
    Tween b = Tween::MoveX(completed, 4.0f, 1.0f).OnComplete([&] { ++completedCompletions; });
    Seconds(0.5f);
    a.Kill();
    b.Kill(true);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(killed->Position().x, 2.0f); // stays where the kill found it
    EXPECT_EQ(completed->Position().x, 4.0f);
    // Another second would carry a live tween past its end, so the unchanged position and counts
    // show that both kinds of kill are final.
    Seconds(1.0f);
    EXPECT_EQ(killed->Position().x, 2.0f);
    EXPECT_EQ(killedCompletions, 0);
    EXPECT_EQ(completedCompletions, 1);
}

TEST_F(TweenControl, CompleteRunsTheWholeSequenceAtOnce) {
    Node* node = MakeNode();
    std::vector<std::string> log;
    Sequence s = Tweens().NewSequence();
    // The log fixes the order of events on the timeline: the first move's own completion, the
    // callback placed after it, and the sequence's completion last.
    s.Append(Tween::MoveX(node, 3.0f, 1.0f).OnComplete([&] { log.push_back("move"); }))
        .AppendCallback([&] { log.push_back("callback"); })
        .Append(Tween::MoveY(node, 2.0f, 1.0f))
        .OnComplete([&] { log.push_back("sequence"); });
    s.Complete(); // before it has even started
    EXPECT_EQ(node->Position(), (Vec3{3, 2, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"move", "callback", "sequence"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenControl, ADestroyedTargetEndsItsTweensSilently) {
    Node* doomed = MakeNode("doomed");
    Node* survivor = MakeNode("survivor");
    int updates = 0, completions = 0, sequenceCompletions = 0;
    Tween alone =
        Tween::Move(doomed, {5, 5, 5}, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    Tween inside = Tween::Scale(doomed, 2.0f, 1.0f).OnComplete([&] { ++completions; });
    Sequence s = Tweens().NewSequence();
    // Join runs the survivor's move alongside the scale, so the sequence still has something to
    // play once the doomed node is gone.
    s.Append(inside).Join(Tween::MoveX(survivor, 1.0f, 1.0f)).OnComplete([&] { ++sequenceCompletions; });
    Seconds(0.25f);
    // Taken just before the destroying frame, so the + 1 below measures that frame alone, however
    // many updates came earlier.
    const int updatesBefore = updates;
    GetScene().Destroy(doomed);
    Frame(Step); // destruction happens at the end of this frame; the tweens still ran in it
    Seconds(1.0f);
    EXPECT_EQ(updates, updatesBefore + 1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(alone.IsActive());
    EXPECT_FALSE(inside.IsActive());
    // The rest of the sequence plays on and completes.
    EXPECT_EQ(survivor->Position().x, 1.0f);
    EXPECT_EQ(sequenceCompletions, 1);
}

TEST_F(TweenControl, KillTweensOfFindsEveryTweenOfTheNode) {
    Node* raft = MakeNode("raft");
    Node* other = MakeNode("other");
    float fog = 0.0f;
    int completions = 0;
    // 50 units at speed 5 take 10 s, so this tween is still under way when the kill comes.
    Tween::MoveZ(raft, 50.0f, 5.0f).SetSpeedBased().OnComplete([&] { ++completions; });
    Tween::Rotate(raft, Engine::Quat::Euler(0, 90, 0), 1.0f);
    // A value tween has no node of its own; SetTarget ties it to the raft, which is what lets
    // KillTweensOf find it.
    Tweens().Value(0, 1, 1.0f, [&](float v) { fog = v; }).SetTarget(raft);
    Sequence s = Tweens().NewSequence();
    s.Append(Tween::Scale(raft, 2.0f, 1.0f)).Join(Tween::MoveX(other, 1.0f, 1.0f));
    Tween untouched = Tween::MoveX(other, 1.0f, 1.0f);
    Seconds(0.25f);
    const Vec3 stoppedAt = raft->Position();
    const Vec3 scaleAtKill = raft->LocalScale();
    const float fogAtKill = fog;
    // The four are the move, the rotation, the fog value and the scale inside the sequence. The
    // two tweens of the other node are not counted.
    EXPECT_EQ(Tween::KillTweensOf(raft), 4);
    EXPECT_TRUE(s.IsActive()); // only its tween of the raft left it
    EXPECT_TRUE(untouched.IsActive());
    Seconds(1.0f);
    EXPECT_EQ(raft->Position(), stoppedAt);
    EXPECT_EQ(raft->LocalScale(), scaleAtKill);
    EXPECT_EQ(fog, fogAtKill);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(other->Position().x, 1.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Tween::KillTweensOf(raft), 0);
}

TEST_F(TweenControl, KillTweensOfWithCompleteLandsOnTheEnd) {
    Node* node = MakeNode();
    int completions = 0;
    Tween::MoveX(node, 3.0f, 1.0f).OnComplete([&] { ++completions; });
    Seconds(0.25f);
    // At 0.25 s the default OutQuad has x at 3 * 0.4375 = 1.3125, so reading 3 afterwards shows a
    // jump to the end.
    EXPECT_EQ(Tween::KillTweensOf(node, true), 1);
    EXPECT_EQ(node->Position().x, 3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenControl, UnscaledTweensRunAtTimeScaleZero) {
    Node* real = MakeNode("real");
    Node* scaled = MakeNode("scaled");
    float slowMotion = 1.0f;
    GetScene().GetClock().SetTimeScale(0.0f);
    // SetUpdate(true) puts a tween on unscaled time, so this one finishes in four frames while the
    // clock stands still.
    Tween a = Tween::MoveX(real, 2.0f, 0.5f).SetUpdate(true);
    Tween b = Tween::MoveX(scaled, 2.0f, 0.5f);
    Tweens().To([&] { return slowMotion; }, [&](float v) { slowMotion = v; }, 0.25f, 0.5f).SetUpdate(true);
    Seconds(0.5f);
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(real->Position().x, 2.0f);
    EXPECT_EQ(slowMotion, 0.25f);
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(scaled->Position().x, 0.0f);
    // At half speed, 0.5 s of frames gives b only 0.25 s of its 0.5 s.
    GetScene().GetClock().SetTimeScale(0.5f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(scaled->Position().x, 2.0f * 0.75f); // half of its time, OutQuad
}

TEST_F(TweenControl, PausedTweensHold) {
    Node* node = MakeNode();
    Tween tween = Tween::MoveX(node, 1.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.25f);
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    // Paused time must not count: 0.25 s before and 0.25 s after make x = 0.5, whereas a tween
    // that kept counting would already be at 1.
    Seconds(0.5f);
    EXPECT_EQ(node->Position().x, 0.25f);
    tween.Play();
    Seconds(0.25f);
    EXPECT_EQ(node->Position().x, 0.5f);
}

TEST_F(TweenControl, StaleHandlesDoNothing) {
    Node* node = MakeNode();
    Tween old = Tween::MoveX(node, 1.0f, 0.25f);
    Seconds(0.5f);
    EXPECT_FALSE(old.IsActive());
    // The slot is reused by a new tween; the old handle must not reach it.
    Tween fresh = Tween::MoveX(node, 2.0f, 1.0f);
    // Equal indexes confirm that the slot really was reused; without that, the calls on the old
    // handle would prove nothing.
    EXPECT_EQ(fresh.Id().index, old.Id().index);
    old.Kill();
    // If these settings reached the new tween, the 5 s delay would keep it from arriving at x = 2
    // within the next second.
    old.SetEase(Ease::Linear).SetDelay(5.0f);
    EXPECT_TRUE(fresh.IsActive());
    Seconds(1.0f);
    EXPECT_EQ(node->Position().x, 2.0f);

    Tween empty;
    empty.Kill();
    empty.Complete();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Duration(), 0.0f);
}

TEST_F(TweenControl, HandlesOutliveTheirScene) {
    Tween tween = Tween::MoveX(MakeNode(), 1.0f, 1.0f);
    EXPECT_TRUE(tween.IsActive());
    ResetScene();
    // This puts a live tween into the new manager, which a handle that compared too little could
    // mistake for its own.
    Tween::MoveX(MakeNode(), 1.0f, 1.0f); // a new manager, possibly at the same address
    EXPECT_FALSE(tween.IsActive());
    tween.Kill();
    tween.Complete();
}

TEST_F(TweenControl, CallbacksMayKillCompleteAndCreateTweens) {
    Node* node = MakeNode();
    std::vector<std::string> log;
    // Kills itself from its own update: no completion.
    Tween self;
    // The lambda refers to the variable self, so by the time a frame runs it, it sees the handle
    // assigned here.
    self = Tween::MoveX(node, 1.0f, 1.0f).OnUpdate([&] { self.Kill(); }).OnComplete([&] {
        log.push_back("self");
    });
    // Completes itself from its own update: once, on its end value.
    Tween eager;
    eager = Tween::MoveY(node, 2.0f, 1.0f).OnUpdate([&] { eager.Complete(); }).OnComplete([&] {
        log.push_back("eager");
    });
    // Kills its own sequence from the sequence's completion (a text hiding itself): nothing runs twice.
    Sequence hiding = Tweens().NewSequence();
    hiding.Append(Tween::Scale(node, 2.0f, 0.25f)).OnComplete([&] {
        log.push_back("hide");
        hiding.Kill();
        hiding.Kill(true);
    });
    // Starts the next tween from its completion; that one plays from the next frame.
    Tween::MoveZ(node, 1.0f, 0.25f).OnComplete([&] {
        log.push_back("chain");
        Tween::MoveZ(node, 3.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("chained"); });
    });
    Seconds(0.25f);
    EXPECT_EQ(node->Position().y, 2.0f);
    EXPECT_EQ(node->Position().z, 1.0f);
    // The chained tween runs from 1 to 3 in 0.25 s, so one frame of 0.125 s brings z to 2.
    Seconds(0.125f);
    EXPECT_EQ(node->Position().z, 2.0f);
    Seconds(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"eager", "hide", "chain", "chained"}));
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenControl, KillingTweensFromAnotherTweensCallbackIsSafe) {
    Node* node = MakeNode();
    // Made first, so it updates first and ends everything before the others run in this frame.
    Tween killer = Tweens().Value(0, 1, 1.0f, [&](float) {
        // This ends the victim and the move inside the sequence; KillAll then also ends the
        // killer, while its own callback is still running.
        Tween::KillTweensOf(node);
        Tweens().KillAll();
    });
    int updates = 0;
    Tween victim = Tween::MoveX(node, 1.0f, 1.0f).OnUpdate([&] { ++updates; });
    Sequence seq = Tweens().NewSequence();
    seq.Append(Tween::MoveY(node, 1.0f, 1.0f).OnUpdate([&] { ++updates; }));
    Frame(Step);
    EXPECT_FALSE(killer.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(node->Position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenControl, TweensWithoutANodeRunInTheSceneBeingRun) {
    // No tween has been made in this scene yet: the manager comes with the first one.
    ASSERT_EQ(GetScene().FindService<Engine::TweenManager>(), nullptr);
    float value = 0.0f;
    Sequence s = Tween::NewSequence();
    s.Append(Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f));
    // A second scene made later is the one being run until the first is ticked again.
    Engine::Scene other;
    float elsewhere = 0.0f;
    Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { elsewhere = v; });
    EXPECT_NE(other.FindService<Engine::TweenManager>(), nullptr);
    // Seconds ticks only the fixture's scene, so the other scene's tween stays at 0 until that
    // scene is ticked itself.
    Seconds(0.5f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(elsewhere, 0.0f);
    other.Tick(0.5f);
    EXPECT_EQ(elsewhere, 1.0f);
}

TEST_F(TweenControl, FactoriesRefuseWhatTheyCannotTween) {
    TestSupport::LogCapture log;
    EXPECT_FALSE(Tween::Move(nullptr, {}, 1.0f).IsActive());
    EXPECT_FALSE(Tweens()
                     .To(
                         nullptr, [](float) {}, 1.0f, 1.0f)
                     .IsActive());
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Tween.Move: no target node; nothing is tweened",
                                        "Tween.To: needs both a getter and a setter; nothing is tweened"}));
    _scene.reset();
    EXPECT_FALSE(Tween::Value(0, 1, 1.0f, [](float) {}).IsActive());
    EXPECT_TRUE(log.Contains("Tween.Value: no scene is running; nothing is tweened"));
}

// The routine reads the tween when it reaches the wait, so the field has to be assigned before the
// routine is started.
struct Waiter : Engine::Component {
    Engine::Tween tween;
    bool done = false;
    Engine::Routine WaitForIt() {
        co_await Engine::Wait(Engine::TweenWait(tween));
        done = true;
    }
};

TEST_F(TweenControl, RoutinesCanWaitForATween) {
    Node* node = MakeNode();
    auto* waiter = node->AddComponent<Waiter>();
    waiter->tween = Tween::MoveX(node, 1.0f, 0.5f);
    waiter->StartRoutine(waiter->WaitForIt());
    Seconds(0.5f);
    EXPECT_FALSE(waiter->done); // the wait is polled in the update phase, before the tweens
    // On the frame that ended the tween, the poll came first and still found it active; this
    // frame's poll sees it ended and the routine goes on.
    Frame(Step);
    EXPECT_TRUE(waiter->done);
}

} // namespace
