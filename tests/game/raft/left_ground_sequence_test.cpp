/*
 * Plays the closing scene that follows a race and checks its course from launch to finish. Each
 * test names a winner, calls Launch and steps through frames of 0.02 s while the winner walks by
 * way of the enter point to the raft's player point, logs are thrown onto the raft's spots, and
 * the raft sails off. Finished has to fire once however the scene goes, even if the raft is
 * destroyed or a piece is missing at launch. Tests that run over several cases use fixtures of
 * their own, because TEST_P needs a class carrying the parameter type.
 */
#include "raft_race_scene.h"

#include "engine/animation/animator.h"
#include "engine/core/heap_allocations.h"
#include "game/obstacles/fillable.h"
#include "game/obstacles/throw_object_with_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using RaftTest::RaftRaceScene;

using ClosingScene = RaftRaceScene;

// Reads through the reference without a check, so pass only a node that still exists.
Engine::Vec3 Position(const Engine::Ref<Engine::Node>& node) {
    return node->Position();
}

// The tolerance applies to each axis by itself, not to the distance. Expectations are used instead
// of assertions, so one call reports every axis that is off.
void ExpectNear(const Engine::Vec3& actual, const Engine::Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A log is told from other pooled objects by its node name alone. The name here has to match the
// one the thrown logs carry, or the tests that expect zero would hold without checking anything.
int LogsInScene(Engine::Scene& scene) {
    int count = 0;
    for (auto* log : scene.FindComponents<Pool::PoolObject>(true)) {
        count += log->GetNode().Name() == "RaftLog" ? 1 : 0;
    }
    return count;
}

// The launch runs in the race's finish frame: the sequence's routines, the walk's copy of the raft's
// points and the winner screen's subscription all find their room made at load.
TEST_F(ClosingScene, LaunchingAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    // Skipped rather than passed, since a count of heap allocations would say nothing about a
    // normal build there.
    GTEST_SKIP() << "under the address sanitizer every routine frame comes from the heap";
#endif
    Win(*player, {-4, 0, 121});
    // The routine frame pool fills itself on its first use, which in a game is at load; here it is now.
    Engine::Routine::promise_type::operator delete(Engine::Routine::promise_type::operator new(64), 64);
    // The mark is taken after the winner is set and the frame pool is filled, so only the
    // subscription and Launch count towards the difference.
    const uint64_t mark = Engine::HeapAllocations();
    int winnerScreenSwitches = 0; // what the winner screen subscribes at the finish
    // The counter's address doubles as the key of the subscription, and the same key removes it at
    // the end of the test.
    game.leftGroundSequence->Finished.Add(&winnerScreenSwitches,
                                          [&winnerScreenSwitches] { ++winnerScreenSwitches; });
    game.leftGroundSequence->Launch();
    // Read before any frame runs; what later frames allocate is not covered.
    EXPECT_EQ(Engine::HeapAllocations() - mark, 0u);
    RunUntilFinished();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(winnerScreenSwitches, 1);
    // The callback holds a reference to a local variable, so it has to be removed before the test
    // returns.
    game.leftGroundSequence->Finished.Remove(&winnerScreenSwitches);
}

TEST_F(ClosingScene, ThePlayerBoardsTheRaftItFillsAndSailsFiftyUnitsAfterFinished) {
    TestSupport::LogCapture log;
    Win(*player, {-4, 0, 121});
    const Engine::Node& raftNode = raft->GetNode();
    // Noted before Launch as the base from which both the start of the sail and its full distance
    // are measured.
    const float raftZ = raftNode.Position().z;
    const Gameplay::Fillable& fillable = *raft->Fillable();
    // These are references to the spot nodes, not stored positions. The nodes travel with the
    // raft, so the same comparison works both before and after the sail.
    const auto& spots = fillable.parts.at(0).points;
    ASSERT_EQ(spots.size(), 6u);

    game.leftGroundSequence->Launch();
    // 49 frames are 0.98 s, just short of the first throw; three more make 1.04 s, just past it.
    Frames(49);
    EXPECT_TRUE(fillable.Placed().empty()) << "nothing is thrown in the first second";
    Frames(3);
    EXPECT_EQ(fillable.Placed().size(), 1u);

    RunUntilFinished();
    ASSERT_EQ(finished, 1);
    // Finished comes while the raft is under way, not on its arrival, hence a range for the
    // distance covered so far.
    EXPECT_GT(raftNode.Position().z, raftZ) << "the raft has set off";
    EXPECT_LT(raftNode.Position().z, raftZ + 5.0f) << "and is still sailing";

    // The winner rides on the raft at its player point, turned about, cheering.
    Engine::Node& winner = *player->Transform();
    EXPECT_EQ(winner.Parent(), &raftNode);
    ExpectNear(winner.Position(), raft->PlayerPoint()->Position());
    ExpectNear(winner.Forward(), {0, 0, -1});
    EXPECT_TRUE(player->Animation()->Animator()->GetCurrentAnimatorStateInfo(0).IsName("Victory"));

    // Every spot got its log, in spot order, landed at full size.
    ASSERT_EQ(fillable.Placed().size(), spots.size());
    // Comparing index by index also checks the order: a log on the wrong spot fails even if every
    // spot is filled.
    for (size_t i = 0; i < spots.size(); ++i) {
        const Pool::PoolObject* placed = fillable.Placed()[i].Get();
        ASSERT_NE(placed, nullptr) << i;
        ExpectNear(placed->Position(), Position(spots[i]));
        ExpectNear(placed->Transform()->LocalScale(),
                   Engine::Vec3::One() *
                       raft->GetNode().GetComponent<Gameplay::ThrowObjectWithScale>()->scaleRange.max);
    }

    // 600 frames are 12 s, enough for the sail to end, so the distance can be checked exactly and
    // not as a range.
    Frames(600);
    EXPECT_NEAR(raftNode.Position().z, raftZ + Gameplay::Raft::SailDistance, 1e-3f);
    for (size_t i = 0; i < spots.size(); ++i) {
        SCOPED_TRACE("the logs sail with the raft");
        ExpectNear(fillable.Placed()[i]->Position(), Position(spots[i]));
    }
    // Reaching the end of the sail must not fire Finished a second time.
    EXPECT_EQ(finished, 1);
    // The message is evaluated only when the expectation fails, so the first error is never read
    // from an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
}

TEST_F(ClosingScene, ARivalWinnerWalksAtThePlayersSpeedNotItsOwn) {
    auto* rival = game.unitsController->Units()[1].As<Gameplay::Character::Enemy>().Get();
    ASSERT_NE(rival, nullptr);
    // A speed given to the player alone, so that a step of the rival shows whose speed the walk
    // uses.
    player->MoveController()->speed = 3.0f;
    // Straight behind the enter point, already facing it: the walk starts at once.
    const Engine::Vec3 enter = raft->EnterPoint()->Position();
    Win(*rival, {enter.x, 0, enter.z - 2.0f});

    game.leftGroundSequence->Launch();
    Frame();
    // The position is taken after one frame, so the measured frame lies wholly within the walk: 3
    // units a second for 0.02 s gives 0.06.
    const float before = rival->Transform()->Position().z;
    Frame();
    EXPECT_NEAR(rival->Transform()->Position().z - before, 3.0f * 0.02f, 1e-4f);

    RunUntilFinished();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(rival->Transform()->Parent(), &raft->GetNode());
}

// From straight behind the enter point: whether the first turn is taken at once or over frames.
struct TurnCase {
    // Degrees about the vertical axis. The winner starts straight behind the enter point, so yaw 0
    // faces it and a negative start needs a clockwise turn.
    float startYaw;
    // True when the winner is expected to face the point as soon as Launch returns, before any
    // frame.
    bool snaps;
};

class FirstTurn : public RaftRaceScene, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(FirstTurn, OnlyAClockwiseTurnOfMoreThanADegreeTakesFrames) {
    const TurnCase turn = GetParam();
    const Engine::Vec3 enter = raft->EnterPoint()->Position();
    const Engine::Vec3 start{enter.x, 0, enter.z - 3.0f};
    Win(*player, start, turn.startYaw);
    Engine::Node& winner = *player->Transform();

    game.leftGroundSequence->Launch();
    int frames = 0;
    float previousYaw = Yaw(winner);
    // The cap of 60 frames ends the loop if the turn never completes; the frame count checked
    // below then fails the test. DeltaAngle keeps the comparison right across the wrap at 360
    // degrees.
    while (std::abs(Engine::Mathf::DeltaAngle(Yaw(winner), 0.0f)) > 1e-3f && frames < 60) {
        Frame();
        ++frames;
        // At 720 degrees a second a frame may turn by 14.4 degrees at most, so a jump in the
        // middle of the turn is caught too.
        EXPECT_LE(std::abs(Engine::Mathf::DeltaAngle(previousYaw, Yaw(winner))),
                  Gameplay::LeftGroundSequence::TurnSpeed * 0.02f + 1e-3f);
        EXPECT_FLOAT_EQ(winner.Position().z, start.z) << "no step while turning";
        previousYaw = Yaw(winner);
    }
    if (turn.snaps) {
        EXPECT_EQ(frames, 0) << "facing the point at once";
    } else {
        // 720 degrees a second at 50 frames a second.
        const int expected =
            static_cast<int>(std::ceil(-turn.startYaw / (Gameplay::LeftGroundSequence::TurnSpeed * 0.02f)));
        // From -90, 90 / 14.4 is 6.25, rounded up to 7, so 6 or 7 frames pass. From -30, 2.08
        // rounds up to 3, so 2 or 3 pass.
        EXPECT_GE(frames, expected - 1);
        EXPECT_LE(frames, expected);
    }
}

// The two large negative yaws turn over frames. At -0.5 the turn is clockwise but under a degree,
// and the positive yaws turn the other way, so all of these snap, even 179.
INSTANTIATE_TEST_SUITE_P(Yaws, FirstTurn,
                         ::testing::Values(TurnCase{-90.0f, false}, TurnCase{-30.0f, false},
                                           TurnCase{-0.5f, true}, TurnCase{0.5f, true}, TurnCase{90.0f, true},
                                           TurnCase{179.0f, true}));

class WalkSpeed : public RaftRaceScene, public ::testing::WithParamInterface<float> {};

TEST_P(WalkSpeed, OfZeroOrLessPutsTheWinnerOnEachPointAtOnce) {
    player->MoveController()->speed = GetParam();
    const Engine::Vec3 enter = raft->EnterPoint()->Position();
    Win(*player, {enter.x, 0, enter.z - 3.0f});

    game.leftGroundSequence->Launch();
    // No frame has run yet: Launch alone carries the winner past the enter point to the player
    // point. A speed of zero must not leave the walk waiting forever, nor a negative one send it
    // backwards.
    ExpectNear(player->Transform()->Position(), raft->PlayerPoint()->Position());
    RunUntilFinished();
    EXPECT_EQ(finished, 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WalkSpeed, ::testing::Values(0.0f, -2.0f));

TEST_F(ClosingScene, ADestroyedEnterPointIsSkippedOnTheWayAboard) {
    // The frame that follows completes the destruction, so Launch finds the enter point already
    // gone.
    GetScene().Destroy(raft->EnterPoint());
    Frame();
    Win(*player, {0, 0, 121});

    game.leftGroundSequence->Launch();
    Frame();
    const Engine::Vec3 start{0, 0, 121};
    const Engine::Vec3 step = player->Transform()->Position() - start;
    const Engine::Vec3 way = raft->PlayerPoint()->Position() - start;
    // The cross product on the ground plane is zero when the step runs along the straight way to
    // the player point. For a way of (2, 4) in x and z, a step of (0.1, 0.2) gives 0.1 * 4 - 0.2 *
    // 2 = 0.
    EXPECT_NEAR(step.x * way.z - step.z * way.x, 0.0f, 1e-4f) << "heading for the player point";
    RunUntilFinished();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(player->Transform()->Parent(), &raft->GetNode());
}

// When the level copy goes during the closing scene, and how many logs have been thrown by then.
struct DestroyMoment {
    // Frames run after Launch: 25 are 0.5 s, inside the first second without throws, and 57 are
    // 1.14 s, by when two logs are out.
    int frames;
    size_t thrown;
};

class LevelDestroyed : public RaftRaceScene, public ::testing::WithParamInterface<DestroyMoment> {};

TEST_P(LevelDestroyed, WhileTheWinnerWalksStopsTheThrowingAndStillFinishes) {
    TestSupport::LogCapture log;
    Win(*player, {-4, 0, 121});
    game.leftGroundSequence->Launch();
    Frames(GetParam().frames);
    // The raft is read here, before Clear destroys it. Both assertions make sure that the moment
    // is the intended one, so a change in timing shows up here and not as a confusing failure
    // later.
    ASSERT_EQ(raft->Fillable()->Placed().size(), GetParam().thrown);
    ASSERT_NE(player->Transform()->Parent(), &raft->GetNode()) << "still walking";

    game.levelCreator->Clear();
    Frame();
    EXPECT_EQ(LogsInScene(GetScene()), 0) << "the thrown logs went with the raft";
    // Taken one frame after the raft has gone; the walk must have ended by then, as the winner has
    // to be at the same place 100 frames later.
    const Engine::Vec3 stoppedAt = player->Transform()->Position();
    RunUntilFinished(5);
    EXPECT_EQ(finished, 1);
    Frames(100);
    EXPECT_EQ(LogsInScene(GetScene()), 0) << "no log is thrown after the raft is gone";
    ExpectNear(player->Transform()->Position(), stoppedAt);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
}

// Before the first throw (the fill still waits its second), and with two logs in the air.
INSTANTIATE_TEST_SUITE_P(Moments, LevelDestroyed,
                         ::testing::Values(DestroyMoment{25, 0}, DestroyMoment{57, 2}));

TEST_F(ClosingScene, ARaftDestroyedWhileSailingEndsItsTweenSilently) {
    TestSupport::LogCapture log;
    Win(*player, {0, 0, 121});
    game.leftGroundSequence->Launch();
    RunUntilFinished();
    ASSERT_EQ(finished, 1);

    // The flow's reset takes the winner off the raft before the next level replaces it.
    game.gameplayController->Reset();
    // Where the reset put the winner. A sail tween still acting on it would move it away during
    // the next 200 frames.
    const Engine::Vec3 home = player->Transform()->Position();
    game.levelCreator->Clear();
    Frames(200);
    ExpectNear(player->Transform()->Position(), home);
    EXPECT_EQ(LogsInScene(GetScene()), 0);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
}

// What is missing at Launch, and the words the error names it by.
struct MissingCase {
    // False means that the piece is taken away before Launch. Each case removes just one, so the
    // single error can be matched to it.
    bool winner;
    bool level;
    const char* named;
};

class MissingPiece : public RaftRaceScene, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPiece, IsLoggedAndFinishedFollowsOnTheNextFrame) {
    const MissingCase missing = GetParam();
    TestSupport::LogCapture log;
    if (missing.winner) {
        Win(*player, {0, 0, 121});
    } else {
        game.winLoseChecker->SetWinner(nullptr);
    }
    if (!missing.level) {
        // This only cuts the controller's link to the level. The raft still stands in the scene,
        // so it can be examined after the launch.
        game.gameplayController->SetLevel(nullptr);
    }

    game.leftGroundSequence->Launch();
    // Finished is not raised from inside Launch even when nothing can be played; it follows in the
    // next frame, so the caller gets control back first.
    EXPECT_EQ(finished, 0);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(missing.named), std::string::npos) << log.Errors()[0];
    Frame();
    EXPECT_EQ(finished, 1);
    // Ten more frames show that the shortened scene doesn't fire Finished again.
    Frames(10);
    EXPECT_EQ(finished, 1);
    EXPECT_NE(player->Transform()->Parent(), &raft->GetNode()) << "nobody boards";
    EXPECT_TRUE(raft->Fillable()->Placed().empty());
}

INSTANTIATE_TEST_SUITE_P(AtLaunch, MissingPiece,
                         ::testing::Values(MissingCase{false, true, "no winner"},
                                           MissingCase{true, false, "no raft"}));

} // namespace
