/*
 * Builds sequences from tweens, intervals, callbacks and other sequences, steps time, and checks
 * where each child stands on the shared timeline. Children take their start values, and
 * speed-based ones their durations, when they begin inside the sequence and not when they are
 * created. Looping, nesting and the sequence's own ease act on the timeline as a whole. The last
 * tests cover refused additions, an empty sequence and which time scale applies.
 */
#include "tween_fixture.h"

#include "log_capture.h"

#include <string>
#include <vector>

namespace {

using Engine::Ease;
using Engine::Node;
using Engine::Sequence;
using Engine::Tween;
using Engine::Vec3;

class Sequences : public TweenTests::TweenTest {
protected:
    // A linear float tween 0 -> 1 that writes into value; -1 until it first runs.
    Tween Track(float& value, float duration) {
        // Lies outside the tween's range of 0 to 1, so a tween that has not run can be told from
        // one that stands at its start.
        value = -1.0f;
        // The setter keeps a reference, so value has to outlive the tween.
        return Tweens().Value(0.0f, 1.0f, duration, [&value](float v) { value = v; }).SetEase(Ease::Linear);
    }
};

TEST_F(Sequences, AppendPlaysAfterAndJoinPlaysAlongside) {
    float a, b, c, d;
    Sequence s = Tweens().NewSequence();
    s.Append(Track(a, 1.0f)).Join(Track(b, 0.5f)).Append(Track(c, 0.5f)).Insert(0.25f, Track(d, 0.5f));
    // On the timeline a runs from 0 to 1, b from 0 to 0.5, d from 0.25 to 0.75 and c from 1 to
    // 1.5; the latest end sets the duration.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);

    Seconds(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);  // joined: started with a, already done
    EXPECT_FLOAT_EQ(c, -1.0f); // appended: waits for the end of a
    EXPECT_FLOAT_EQ(d, 0.5f);  // inserted at 0.25
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_TRUE(s.IsActive());
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, IntervalsCallbacksAndJoinAfterAnInterval) {
    float a, b;
    std::vector<std::string> log;
    Sequence s = Tweens().NewSequence();
    s.AppendCallback([&] { log.push_back("first"); })
        .Append(Track(a, 0.5f))
        .AppendInterval(0.5f)
        .Join(Track(b, 0.25f)) // joins the interval: starts at 0.5
        .AppendCallback([&] { log.push_back("last"); })
        .InsertCallback(0.25f, [&] { log.push_back("quarter"); })
        .OnStart([&] { log.push_back("start"); })
        .OnComplete([&] { log.push_back("complete"); });
    // The joined b ends at 0.75, inside the interval, so it adds nothing to the length.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Seconds(0.125f);
    // OnStart comes before a callback placed at time 0, although it was attached last but one.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "first"}));
    EXPECT_FLOAT_EQ(b, -1.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Seconds(0.5f);
    // Entries follow their place on the timeline, not the order of the calls: "quarter" was
    // inserted after "last" was appended.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "first", "quarter", "last", "complete"}));
}

TEST_F(Sequences, NestedTweensKeepTheirOwnEaseUnderTheSequenceEase) {
    Node* node = MakeNode();
    float linear;
    Sequence s = Tweens().NewSequence();
    s.Append(Track(linear, 1.0f)).Join(Tween::MoveX(node, 4.0f, 1.0f)); // default OutQuad
    s.SetEase(Ease::InQuad);
    Seconds(0.5f);
    // The sequence's InQuad turns 0.5 s into 0.25 s on its timeline; the move adds its OutQuad on top.
    EXPECT_FLOAT_EQ(linear, 0.25f);
    // OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, so the node stands at 1.75.
    EXPECT_FLOAT_EQ(node->Position().x, 4.0f * (1.0f - 0.75f * 0.75f));
    Seconds(0.5f);
    EXPECT_EQ(node->Position().x, 4.0f);
}

TEST_F(Sequences, EachTweenStartsFromWhereTheOneBeforeLeftIt) {
    Node* node = MakeNode();
    Sequence s = Tweens().NewSequence();
    s.Append(Tween::MoveX(node, 2.0f, 0.5f)).Append(Tween::Move(node, {2, 3, 0}, 0.5f).SetEase(Ease::Linear));
    node->SetPosition({-1, 0, 0}); // before the sequence starts
    Seconds(0.75f);
    // The second move is half done and starts from x = 2, where the first one ended. Had it taken
    // its start when it was created, x would be 1 here.
    EXPECT_EQ(node->Position(), (Vec3{2, 1.5f, 0}));
}

TEST_F(Sequences, SpeedBasedTweensGetTheirDurationWhenTheSequenceStarts) {
    Node* node = MakeNode();
    Sequence s = Tweens().NewSequence();
    Tween first = Tween::Move(node, {4, 0, 0}, 2.0f).SetSpeedBased().SetEase(Ease::Linear);
    Tween second = Tween::Move(node, {4, 0, 2}, 2.0f).SetSpeedBased().SetEase(Ease::Linear);
    float joined;
    s.Append(first).Append(second).Join(Track(joined, 0.5f));
    // A frame of zero length starts the sequence, which settles the speed-based durations, without
    // moving along the timeline.
    Frame(0.0f);
    // 4 units at 2 per second, then 2 units (from where the first ends) at 2 per second.
    EXPECT_FLOAT_EQ(first.Duration(), 2.0f);
    EXPECT_FLOAT_EQ(second.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
    Seconds(2.5f);
    // At 2.5 s the second move is half done, 1 of its 2 units along z.
    EXPECT_EQ(node->Position(), (Vec3{4, 0, 1}));
    EXPECT_FLOAT_EQ(joined, 1.0f); // joined with the second move: from 2 s to 2.5 s
}

TEST_F(Sequences, EveryTweenOfALongChainReachesItsEnd) {
    // Seven appended tenths: the float durations do not add up exactly to the sequence's length.
    std::vector<float> values(7, 0.0f);
    int completes = 0;
    Sequence s = Tweens().NewSequence();
    for (float& value : values) {
        s.Append(Tweens()
                     .Value(0.0f, 0.7f, 0.1f, [&value](float v) { value = v; })
                     .SetEase(Ease::InOutSine)
                     .OnComplete([&] { ++completes; }));
    }
    // Plays 0.8 s for a length of about 0.7 s, so any child still short of its end was left behind
    // by rounding and not by lack of time.
    Frames(40, 0.02f);
    EXPECT_EQ(values, std::vector<float>(7, 0.7f));
    EXPECT_EQ(completes, 7);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, SequencesNestAndLoop) {
    Node* node = MakeNode();
    int callbacks = 0;
    Sequence inner = Tweens().NewSequence();
    inner.Append(Tween::MoveX(node, 1.0f, 0.25f).SetEase(Ease::Linear)).AppendCallback([&] { ++callbacks; });
    Sequence outer = Tweens().NewSequence();
    outer.AppendInterval(0.25f).Append(inner).SetLoops(2);
    // One pass takes 0.25 s of interval plus 0.25 s of the inner sequence; passing true counts
    // both loops.
    EXPECT_FLOAT_EQ(outer.Duration(true), 1.0f);
    Seconds(0.375f);
    EXPECT_FLOAT_EQ(node->Position().x, 0.5f);
    Seconds(0.25f); // second loop: rewound to the start, in the interval again
    EXPECT_EQ(node->Position().x, 0.0f);
    // The callback at the end of the first pass has run, and rewinding to the start did not run it
    // again.
    EXPECT_EQ(callbacks, 1);
    Seconds(0.375f);
    EXPECT_EQ(node->Position().x, 1.0f);
    EXPECT_EQ(callbacks, 2);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(Sequences, YoyoSequencePlaysBackward) {
    Node* node = MakeNode();
    Sequence s = Tweens().NewSequence();
    s.Append(Tween::MoveX(node, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::MoveY(node, 2.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, Engine::LoopType::Yoyo);
    Seconds(1.25f);
    // At 1.25 s the way back is 0.25 s old, which is 0.75 on the timeline: x is still at its end
    // and y is halfway down.
    EXPECT_EQ(node->Position(), (Vec3{2, 1, 0}));
    Seconds(0.5f);
    EXPECT_EQ(node->Position(), (Vec3{1, 0, 0}));
    Seconds(0.25f);
    EXPECT_EQ(node->Position(), (Vec3{0, 0, 0}));
}

TEST_F(Sequences, NestedCallbacksRunOnceEach) {
    int starts = 0, updates = 0, completes = 0;
    float value;
    Sequence s = Tweens().NewSequence();
    s.AppendInterval(0.25f).Append(
        Track(value, 0.5f).OnStart([&] { ++starts; }).OnUpdate([&] { ++updates; }).OnComplete([&] {
            ++completes;
        }));
    Seconds(0.125f);
    EXPECT_EQ(starts, 0);
    // Plays on past the sequence's end at 0.75 s to show that the extra frames add no further
    // updates.
    Seconds(1.0f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(updates, 5); // at 0.25 s (its start), then four frames of 1/8 s to its end at 0.75 s
    EXPECT_EQ(completes, 1);
}

TEST_F(Sequences, RefusesWhatCannotBeAdded) {
    TestSupport::LogCapture log;
    float value;
    Tween playing = Track(value, 1.0f);
    Frame(Step);
    Sequence s = Tweens().NewSequence();
    s.Append(playing); // already playing on its own
    Tween child = Track(value, 1.0f);
    Sequence other = Tweens().NewSequence();
    s.Append(child);
    other.Append(child); // already in s
    s.Append(s);         // itself
    Frame(Step);
    s.Append(Track(value, 1.0f)); // s has started
    // One error each for the playing tween, the child already in s, s itself and the addition
    // after the start. The accepted child alone makes up the duration of 1.
    EXPECT_EQ(log.Errors().size(), 4u);
    EXPECT_TRUE(log.Contains("Sequence.Append: the sequence has already started; nothing is added"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
}

TEST_F(Sequences, EmptySequenceCompletesOnItsFirstFrame) {
    int completes = 0;
    // The callback is attached after creation and still heard, because completion waits for a
    // frame.
    Sequence s = Tweens().NewSequence().OnComplete([&] { ++completes; });
    Frame(Step);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.IsActive());
}

} // namespace

namespace {

TEST_F(Sequences, SetUpdateOnATweenInsideASequenceWarnsAndTheSequencesTimeRules) {
    GetScene().GetClock().SetTimeScale(0.0f);
    float before, after, onSequence;
    TestSupport::LogCapture capture;
    Sequence early = Tweens().NewSequence();
    early.Append(Track(before, 0.5f).SetUpdate(true)); // set before it went in
    Tween inside = Track(after, 0.5f);
    Sequence late = Tweens().NewSequence();
    late.Append(inside);
    inside.SetUpdate(true); // set once inside
    Sequence unscaled = Tweens().NewSequence();
    // Append returns the sequence, so SetUpdate applies to it and not to the child. That is
    // allowed and gives no third warning.
    unscaled.Append(Track(onSequence, 0.5f)).SetUpdate(true);
    EXPECT_EQ(capture.Warnings().size(), 2u);

    Seconds(0.25f);
    // Track leaves -1 until its tween first runs, so 0 shows that it began and then stood still.
    EXPECT_FLOAT_EQ(before, 0.0f) << "started, but the sequence runs on scaled time, stopped at scale 0";
    EXPECT_FLOAT_EQ(after, 0.0f);
    EXPECT_FLOAT_EQ(onSequence, 0.5f);
}

} // namespace
