/*
 * Drives an animator by direct requests, Play and the two forms of CrossFade, in a graph that has
 * no transitions of its own. A request is looked up and checked at the call, then carried out by
 * the next frame, which also advances the states by 0.02 s. The tests compare the order of enter,
 * update and exit hooks and the normalized times after that frame. Requests made during a running
 * blend are covered as well, since they depend on which states are already active.
 */
#include "animator_test_support.h"

#include "log_capture.h"

#include <functional>

namespace {

using namespace AnimationTest;
using Engine::Animator;
using Engine::HashName;

// Hit exists on both layers, so a lookup by that name has to choose. On Base it is 1 s long at
// speed 2 and so lasts 0.5 s; on Upper it lasts 4 s and has no recorder, so it adds nothing to the
// call lists. Rest is the default state of Upper and reports an update in the frames where only
// Base is changed.
std::string PlayGraph() {
    return R"({"layers": [
      {"name": "Base", "states": [
        {"name": "Idle", "length": 2, "loop": true, "behaviours": [)" +
           RecorderOn("idle") + R"(]},
        {"name": "Jump", "length": 0.5, "behaviours": [)" +
           RecorderOn("jump") + R"(]},
        {"name": "Hit", "length": 1, "speed": 2, "behaviours": [)" +
           RecorderOn("hit") + R"(]}]},
      {"name": "Upper", "states": [
        {"name": "Rest", "behaviours": [)" +
           RecorderOn("rest") + R"(]},
        {"name": "Hit", "length": 4}]}]})";
}

// One way of asking for a state, held as a callable because the cases differ in overload and
// arguments, together with what should be playing one frame later.
struct PlayCase {
    const char* label;
    std::function<void(Animator&)> play;
    int layer;
    const char* state;
    float length;
    float normalizedTime; // after one 0.02 s frame from 0.25
};

std::ostream& operator<<(std::ostream& out, const PlayCase& c) {
    return out << c.label;
}

class PlayLookup : public AnimatorTest, public ::testing::WithParamInterface<PlayCase> {};

// Checks both layers before the frame, because a request may turn out to be meant for either of
// them.
TEST_P(PlayLookup, FindsTheStateAndSwitchesAtTheNextEvaluation) {
    const PlayCase& c = GetParam();
    Animator* animator = MakeAnimator(PlayGraph());
    // Enters the default states first, so that Play acts on a running animator.
    Frame();
    c.play(*animator);
    EXPECT_EQ(Current(*animator, 0), "Base.Idle") << "nothing changes before the evaluation";
    EXPECT_EQ(Current(*animator, 1), "Upper.Rest");
    Frame();
    EXPECT_EQ(Current(*animator, c.layer), c.state);
    const auto info = animator->GetCurrentAnimatorStateInfo(c.layer);
    EXPECT_FLOAT_EQ(info.length, c.length);
    // The frame that carries out the request also advances the new state. Jump lasts 0.5 s, so
    // 0.25 + 0.02 / 0.5 = 0.29; Hit on Upper lasts 4 s, so 0.25 + 0.02 / 4 = 0.255.
    EXPECT_NEAR(info.normalizedTime, c.normalizedTime, 1e-5f);
    EXPECT_FALSE(animator->IsInTransition(c.layer));
}

// Layer -1 leaves the choice to the lookup: a full path leads to its own layer, and a short name
// to the first layer that has it, so "Hit" finds Base. A layer number restricts the search to that
// layer. The labels serve directly as test names and may therefore hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Forms, PlayLookup,
    ::testing::Values(PlayCase{"ShortNameHash", [](Animator& a) { a.Play(HashName("Jump"), -1, 0.25f); }, 0,
                               "Base.Jump", 0.5f, 0.29f},
                      PlayCase{"Name", [](Animator& a) { a.Play("Jump", 0, 0.25f); }, 0, "Base.Jump", 0.5f,
                               0.29f},
                      PlayCase{"FullPathHash", [](Animator& a) { a.Play(HashName("Base.Jump"), -1, 0.25f); },
                               0, "Base.Jump", 0.5f, 0.29f},
                      PlayCase{"FullPathPicksTheLayer", [](Animator& a) { a.Play("Upper.Hit", -1, 0.25f); },
                               1, "Upper.Hit", 4.0f, 0.255f},
                      PlayCase{"FirstLayerThatHasTheName", [](Animator& a) { a.Play("Hit", -1, 0.25f); }, 0,
                               "Base.Hit", 0.5f, 0.29f},
                      PlayCase{"GivenLayer", [](Animator& a) { a.Play(HashName("Hit"), 1, 0.25f); }, 1,
                               "Upper.Hit", 4.0f, 0.255f}),
    [](const ::testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.label); });

using PlayAndCrossFade = AnimatorTest;

TEST_F(PlayAndCrossFade, PlayWithoutATimeLetsAPlayingStateGoOnAndWithATimeRestartsIt) {
    Animator* animator = MakeAnimator(PlayGraph());
    Frames(10); // Idle at 0.1
    // Idle is already playing and no start time is given, so the request changes nothing and the
    // state simply gets its update.
    animator->Play("Idle");
    EXPECT_EQ(FrameCalls(), (CallList{"idle:update", "rest:update"}));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.11f, 1e-5f);

    animator->Play("Idle", 0, 0.0f);
    // A restart leaves the state before entering it again. In a change to a different state, as
    // with Jump below, the new state is entered first and the old one left after it.
    EXPECT_EQ(FrameCalls(), (CallList{"idle:exit", "idle:enter", "rest:update"}));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.01f, 1e-5f)
        << "restarted at 0, then played this frame";

    animator->Play("Jump");
    EXPECT_EQ(FrameCalls(), (CallList{"jump:enter", "idle:exit", "rest:update"}));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.04f, 1e-5f);
}

TEST_F(PlayAndCrossFade, AStateThatDoesNotExistWarnsAndChangesNothing) {
    Animator* animator = MakeAnimator(PlayGraph());
    TestSupport::LogCapture log;
    animator->Play("Dance");
    // Jump exists on Base, but the layer was given, so the search doesn't go on to other layers.
    animator->Play("Jump", 1);
    animator->CrossFade(HashName("Nope"), 0.1f);
    animator->Play("Idle", 5);
    EXPECT_EQ(log.Warnings(),
              (std::vector<std::string>{
                  R"(Animator on 'Racer': Play: no state "Dance")",
                  R"(Animator on 'Racer': Play: no state "Jump" on layer 1)",
                  "Animator on 'Racer': CrossFade: no state with hash " + std::to_string(HashName("Nope")),
                  "Animator on 'Racer': Play: layer 5 does not exist",
              }));
    // The refused requests must not leave anything behind that this frame would carry out.
    Frame();
    EXPECT_EQ(Current(*animator), "Base.Idle");
}

TEST_F(PlayAndCrossFade, CrossFadeBlendsOverAFractionOfTheCurrentStatesLength) {
    Animator* animator = MakeAnimator(PlayGraph());
    Frames(10);
    // The duration is relative to the current state, not to the target: 0.25 of 2 s makes the 0.5
    // s checked below.
    animator->CrossFade("Jump", 0.25f); // a quarter of Idle's 2 s
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(FrameCalls(), (CallList{"jump:enter", "idle:update", "rest:update"}));
    EXPECT_TRUE(animator->IsInTransition(0));
    // During the blend the old state remains the current one and the target is the next one. They
    // change places only when the blend ends.
    EXPECT_EQ(Current(*animator), "Base.Idle");
    EXPECT_EQ(Next(*animator), "Base.Jump");
    EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).duration, 0.5f);
    EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.04f, 1e-5f);

    // The frame that started the blend already counted 0.02 s, and 23 more add 0.46 s. The frame
    // after these reaches 0.5 s, ends the blend and leaves Idle.
    Frames(23); // 0.48 s of the blend
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(FrameCalls(), (CallList{"idle:exit", "jump:update", "rest:update"}));
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Current(*animator), "Base.Jump");
}

TEST_F(PlayAndCrossFade, CrossFadeInFixedTimeTakesSecondsForDurationAndOffset) {
    Animator* animator = MakeAnimator(PlayGraph());
    Frame();
    animator->CrossFadeInFixedTime("Hit", 0.1f, 0, 0.25f); // Hit lasts 0.5 s: 0.25 s in is halfway
    Frame();
    EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).duration, 0.1f);
    // The offset of 0.25 s becomes 0.5 of Hit's 0.5 s, and the first frame adds 0.02 / 0.5 = 0.04.
    EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.54f, 1e-5f);
    // Together with the frame above this makes five frames of 0.02 s, the full 0.1 s of the blend.
    Frames(4);
    EXPECT_EQ(Current(*animator), "Base.Hit");
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(PlayAndCrossFade, PlayInABlendEndsItAndBothBlendedStatesAreLeft) {
    Animator* animator = MakeAnimator(PlayGraph());
    Frame();
    // Half of Idle's 2 s gives a blend of 1 s, which is still running through the next few frames.
    animator->CrossFade("Jump", 0.5f);
    Frame();
    animator->CrossFade("Jump", 0.5f);
    EXPECT_EQ(FrameCalls(), (CallList{"idle:update", "jump:update", "rest:update"}))
        << "cross-fading to the state already blended to changes nothing";
    animator->Play("Hit");
    // The blend had two active states, and each gets an exit, the older one first, after Hit has
    // been entered.
    EXPECT_EQ(FrameCalls(), (CallList{"hit:enter", "idle:exit", "jump:exit", "rest:update"}));
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Current(*animator), "Base.Hit");
}

TEST_F(PlayAndCrossFade, CrossFadeInABlendBlendsOnFromTheStateThatWasBeingEntered) {
    Animator* animator = MakeAnimator(PlayGraph());
    Frame();
    animator->CrossFade("Jump", 0.5f);
    Frame();
    animator->CrossFadeInFixedTime("Hit", 0.2f);
    // A layer blends between two states at most, so the third one pushes out Idle. Jump moves up
    // from next to current and keeps playing, hence its update without a new enter.
    EXPECT_EQ(FrameCalls(), (CallList{"hit:enter", "idle:exit", "jump:update", "rest:update"}));
    EXPECT_EQ(Current(*animator), "Base.Jump");
    EXPECT_EQ(Next(*animator), "Base.Hit");
}

TEST_F(PlayAndCrossFade, WithoutATimeStatesOfARunningBlendGoOnFromWhereTheyAre) {
    Animator* animator = MakeAnimator(PlayGraph());
    Frame();
    animator->CrossFade("Jump", 0.5f);
    Frames(5); // Idle at 0.06, Jump at 0.2
    // Both states are already active, so they trade roles: Jump becomes the source and Idle the
    // target. The order of the updates follows, current state first.
    animator->CrossFade("Idle", 0.1f);
    EXPECT_EQ(FrameCalls(), (CallList{"jump:update", "idle:update", "rest:update"}))
        << "no state left or entered; the blend now runs from Jump to Idle";
    EXPECT_EQ(Current(*animator), "Base.Jump");
    EXPECT_EQ(Next(*animator), "Base.Idle");
    // Idle goes on from 0.06 and gains 0.02 / 2 = 0.01. Had it been started again, it would stand
    // at 0.01.
    EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.07f, 1e-5f);

    // Idle is the target of the running blend. Play ends the blend in its favour, leaves Jump and
    // lets Idle run on to 0.08.
    animator->Play("Idle");
    EXPECT_EQ(FrameCalls(), (CallList{"jump:exit", "idle:update", "rest:update"}));
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.08f, 1e-5f);
}

TEST_F(PlayAndCrossFade, RequestsBeforeTheFirstEvaluationReplaceTheDefaultState) {
    Animator* animator = MakeAnimator(PlayGraph());
    // No frame has run, so Idle is selected but hasn't been entered yet. The request names Base,
    // and Upper enters its default state as usual.
    animator->Play("Jump", 0, 1.0f);
    EXPECT_EQ(FrameCalls(), (CallList{"jump:enter", "rest:enter"})) << "the default state is never entered";
    EXPECT_EQ(Current(*animator), "Base.Jump");
}

} // namespace
