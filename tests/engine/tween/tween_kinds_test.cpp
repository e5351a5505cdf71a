/*
 * Checks the values tweens produce: where each kind ends, how eases, delays and loops shape the
 * way there, and how a speed becomes a duration. Two parameterised suites take tables of cases,
 * each with a function that starts a tween and the result to expect, and run one shared test body
 * over them; the remaining tests are written out singly. Ends are compared exactly where the end
 * can be written straight to the node or float, and with a tolerance where parent transforms or
 * intermediate sums bring rounding. Frames of 0.02 s are used where time should not add up
 * exactly, and the fixture's Seconds where it should.
 */
#include "tween_fixture.h"

#include "engine/tween/ease_curve.h"

#include <functional>
#include <string>

namespace {

using Engine::Ease;
using Engine::Node;
using Engine::Quat;
using Engine::Tween;
using Engine::Vec3;

class TweenKinds : public TweenTests::TweenTest {};

// Compares without tolerance, axis by axis, so a failure names the axis. Local values are enough
// even for world tweens here, because both nodes are made without a parent.
void ExpectSamePlacement(const Node& actual, const Node& expected) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(actual.LocalPosition()[axis], expected.LocalPosition()[axis]) << "position axis " << axis;
        EXPECT_EQ(actual.LocalScale()[axis], expected.LocalScale()[axis]) << "scale axis " << axis;
    }
    EXPECT_EQ(actual.LocalRotation(), expected.LocalRotation());
}

// One kind of node tween, with eases and loops that overshoot or come back on the way, and what its end
// is when set directly on an untouched twin node.
struct EndCase {
    // Also becomes part of the GoogleTest test name, so it has to be unique within the table and
    // made of letters, digits or underscores.
    std::string name;
    std::function<Tween(Node*)> start;
    // An empty function means the tween has to bring the node back to exactly where it began.
    std::function<void(Node*)> setEnd;
};

// GoogleTest finds this by argument-dependent lookup; without it, failures would show the case as
// raw bytes.
void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class EndValues : public TweenTests::TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndValues, AreExactAtCompletion) {
    const EndCase& c = GetParam();
    Node* node = MakeNode("tweened");
    Node* twin = MakeNode("twin");
    for (Node* n : {node, twin}) {
        // The start differs on each axis and is not a round number, so an axis tween that disturbs
        // its neighbours, or an end reached through a rounded sum, shows up as a mismatch.
        n->SetLocalPosition({0.3f, -1.7f, 2.9f});
        n->SetLocalRotation(Quat::Euler(10, 20, 30));
        n->SetLocalScale({1.1f, 0.9f, 1.3f});
    }
    int completions = 0;
    Tween tween = c.start(node).OnComplete([&] { ++completions; });
    // 0.02 s frames never sum exactly to the duration: the last frame must still land on the end.
    Frames(100, 0.02f);
    // The 100 frames add up to 2 s, so the tween has long ended by now, and a late write or a
    // second completion would be caught too.
    c.setEnd(twin);
    ExpectSamePlacement(*node, *twin);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

// These sit at namespace scope so that the captureless lambdas in the table can use them.
const Vec3 Target{4.25f, -3.5f, 7.125f};
const Quat TargetRotation = Quat::Euler(-40, 135, 5);

INSTANTIATE_TEST_SUITE_P(
    EveryKind, EndValues,
    ::testing::Values(
        EndCase{"Move", [](Node* n) { return Tween::Move(n, Target, 1.0f).SetEase(Ease::OutBack); },
                [](Node* n) { n->SetPosition(Target); }},
        EndCase{"MoveX", [](Node* n) { return Tween::MoveX(n, 9.5f, 0.7f).SetEase(Ease::OutElastic); },
                [](Node* n) {
                    // Only x is new. The y and z repeat the start values set in
                    // AreExactAtCompletion, so the two places have to change together; the same
                    // goes for MoveY and MoveZ.
                    n->SetLocalPosition({9.5f, -1.7f, 2.9f});
                }},
        EndCase{"MoveY", [](Node* n) { return Tween::MoveY(n, -2.0f, 0.7f).SetEase(Ease::InOutBounce); },
                [](Node* n) {
                    n->SetLocalPosition({0.3f, -2.0f, 2.9f});
                }},
        EndCase{"MoveZ", [](Node* n) { return Tween::MoveZ(n, 52.9f, 50.0f).SetSpeedBased(); },
                [](Node* n) {
                    // From the start at z = 2.9 the distance is 50, and at speed 50 that lasts 1
                    // s, within the 2 s the test runs.
                    n->SetLocalPosition({0.3f, -1.7f, 52.9f});
                }},
        EndCase{"LocalMove", [](Node* n) { return Tween::LocalMove(n, Target, 0.33f).SetDelay(0.1f); },
                [](Node* n) { n->SetLocalPosition(Target); }},
        EndCase{"Rotate",
                [](Node* n) { return Tween::Rotate(n, TargetRotation, 0.9f).SetEase(Ease::InOutElastic); },
                [](Node* n) { n->SetRotation(TargetRotation); }},
        EndCase{"LocalRotate", [](Node* n) { return Tween::LocalRotate(n, TargetRotation, 0.5f); },
                [](Node* n) { n->SetLocalRotation(TargetRotation); }},
        EndCase{"UniformScale", [](Node* n) { return Tween::Scale(n, 2.5f, 0.45f).SetEase(Ease::InBack); },
                [](Node* n) {
                    // The end is absolute: 1.1, 0.9 and 1.3 all become 2.5 instead of being
                    // multiplied by it.
                    n->SetLocalScale({2.5f, 2.5f, 2.5f});
                }},
        EndCase{"Scale",
                [](Node* n) {
                    return Tween::Scale(n, Vec3{0.5f, 3.0f, 1.0f}, 0.45f);
                },
                [](Node* n) {
                    n->SetLocalScale({0.5f, 3.0f, 1.0f});
                }},
        EndCase{"RestartLoops",
                [](Node* n) { return Tween::Move(n, Target, 0.3f).SetLoops(3, Engine::LoopType::Restart); },
                [](Node* n) { n->SetPosition(Target); }},
        EndCase{"YoyoEvenLoopsEndAtTheStart",
                [](Node* n) { return Tween::Move(n, Target, 0.3f).SetLoops(2, Engine::LoopType::Yoyo); },
                [](Node*) {}},
        EndCase{"Jump", [](Node* n) { return Tween::Jump(n, Target, 2.0f, 3, 0.8f).SetEase(Ease::OutCubic); },
                [](Node* n) { n->SetPosition(Target); }},
        EndCase{"SnappedJump",
                [](Node* n) {
                    return Tween::Jump(n, {4, 0, 7}, 1.5f, 1, 0.5f, true);
                },
                [](Node* n) {
                    n->SetPosition({4, 0, 7});
                }},
        EndCase{"ShakeReturnsToItsStart", [](Node* n) { return Tween::ShakePosition(n, 0.6f, 1.5f, 12); },
                [](Node*) {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TweenKinds, FloatTweensEndExactlyOnTheirEnd) {
    float through = 0.25f;
    float fixed = 0.0f;
    int completions = 0;
    Tweens(); // To and Value run in the scene being run
    // To reads its start, 0.25, through the getter, while Value below is given both of its ends.
    Tween::To([&] { return through; }, [&](float v) { through = v; }, 0.7f, 0.3f)
        .SetEase(Ease::OutBounce)
        .OnComplete([&] { ++completions; });
    Tween::Value(10.0f, -3.3f, 0.45f, [&](float v) { fixed = v; }).SetEase(Ease::InOutBack);
    // These 0.8 s outlast both tweens. The 0.45 s one ends about halfway through the 23rd frame,
    // so its last step has to be cut off at the end value.
    Frames(40, 0.02f);
    EXPECT_EQ(through, 0.7f);
    EXPECT_EQ(fixed, -3.3f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenKinds, WorldTweensAimInTheWorldAndLocalOnesUnderTheParent) {
    Node* parent = MakeNode("parent");
    // Offset, turned and scaled, the parent makes local and world values differ, so a tween aiming
    // in the wrong space cannot pass.
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quat::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Node* world = MakeNode("world", parent);
    Node* local = MakeNode("local", parent);
    Tween::Move(world, {1, 2, 3}, 0.5f);
    Tween::LocalMove(local, {1, 2, 3}, 0.5f);
    Tween::Rotate(world, Quat::Euler(0, 30, 0), 0.5f);
    Tween::LocalRotate(local, Quat::Euler(0, 30, 0), 0.5f);
    Seconds(0.5f);
    // World targets have to be converted through the parent's transform, which rounds; the local
    // position is written directly and is therefore compared exactly.
    const auto near = [](Vec3 a, Vec3 b) { return Vec3::Distance(a, b) < 1e-4f; };
    EXPECT_TRUE(near(world->Position(), {1, 2, 3}));
    EXPECT_EQ(local->LocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_TRUE(near(local->Position(), parent->TransformPoint({1, 2, 3})));
    EXPECT_LT(Quat::Angle(world->Rotation(), Quat::Euler(0, 30, 0)), 1e-2f);
    // The parent's 90 degrees about y plus the local 30 give 120 in the world.
    EXPECT_LT(Quat::Angle(local->Rotation(), Quat::Euler(0, 120, 0)), 1e-2f);
}

TEST_F(TweenKinds, AnAxisTweenLeavesTheOtherAxesToOthers) {
    Node* node = MakeNode();
    Tween::MoveZ(node, 8.0f, 1.0f).SetEase(Ease::Linear);
    // Both tweens drive one node at once. If either wrote back a whole position remembered from
    // its start, the other's axis would be reset.
    Tween::MoveX(node, -4.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_EQ(node->Position(), (Vec3{-2, 0, 4}));
    Seconds(0.5f);
    EXPECT_EQ(node->Position(), (Vec3{-4, 0, 8}));
}

TEST_F(TweenKinds, ProgressFollowsTheEaseDefaultOutQuad) {
    Node* node = MakeNode();
    float linear = 0.0f;
    float curved = 0.0f;
    Tween::MoveX(node, 8.0f, 1.0f); // default ease
    Tweens().Value(0.0f, 1.0f, 1.0f, [&](float v) { linear = v; }).SetEase(Ease::Linear);
    // A designer curve that goes up and comes back: the value ends where the curve ends.
    Tweens()
        .Value(0.0f, 10.0f, 1.0f, [&](float v) { curved = v; })
        .SetEase(Engine::EaseCurve({{0, 0}, {0.5f, 1}, {1, 0}}, Engine::EaseCurve::Interpolation::Linear));
    // Halfway, the curve is at its middle key of 1, so the value is already at 10; by the end the
    // curve has fallen to 0 and taken the value back with it.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(node->Position().x, 6.0f); // OutQuad(0.5) = 0.75
    EXPECT_FLOAT_EQ(linear, 0.5f);
    EXPECT_FLOAT_EQ(curved, 10.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(curved, 0.0f);
}

TEST_F(TweenKinds, StartValueIsReadWhenTheDelayEnds) {
    Node* node = MakeNode();
    std::vector<std::string> events;
    Tween tween =
        Tween::MoveX(node, 10.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetDelay(0.5f)
            .OnStart([&] { events.push_back("start x=" + std::to_string(int(node->Position().x))); })
            .OnUpdate([&] {
                // Runs of updates are folded into one entry, so the expected list does not depend
                // on how many frames there are.
                if (events.empty() || events.back() != "update") {
                    events.push_back("update");
                }
            })
            .OnComplete([&] { events.push_back("complete"); });
    Seconds(0.25f);
    node->SetPosition({2, 0, 0}); // moved during the delay
    // A tween still waiting out its delay counts as playing.
    EXPECT_TRUE(tween.IsPlaying());
    Seconds(0.25f); // the delay ends on this frame; the tween starts and reads x = 2
    EXPECT_EQ(node->Position().x, 2.0f);
    Seconds(0.5f);
    // 2 + (10 - 2) * 0.5 = 6; a start read when the tween was made would give 5.
    EXPECT_FLOAT_EQ(node->Position().x, 6.0f);
    Seconds(0.5f);
    EXPECT_EQ(node->Position().x, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start x=2", "update", "complete"}));
}

TEST_F(TweenKinds, OnStartMaySetTheValueTheTweenStartsFrom) {
    Node* node = MakeNode();
    // OnStart runs before the start value is read, so the scale goes from 1, not from the 0.1 set
    // below: 1 + (3 - 1) * 0.5 = 2, where starting from 0.1 would give 1.55.
    Tween::Scale(node, 3.0f, 1.0f).SetEase(Ease::Linear).OnStart([&] { node->SetLocalScale({1, 1, 1}); });
    node->SetLocalScale({0.1f, 0.1f, 0.1f});
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 2.0f);
}

TEST_F(TweenKinds, ASecondOfFiftiethsCompletesOnTheFiftiethFrame) {
    // 50 x 0.02f sums to a little under 1 in floating point; the tween must not need a 51st frame.
    Tween tween = Tween::MoveX(MakeNode(), 1.0f, 1.0f);
    // At 0.98 s the tween must still be active, so any allowance for rounding has to stay smaller
    // than one frame.
    Frames(49, 0.02f);
    EXPECT_TRUE(tween.IsActive());
    Frame(0.02f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenKinds, ATweenMadeBeforeTheTweenPhaseAdvancesInThatFrame) {
    Node* node = MakeNode();
    Tween::MoveX(node, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(node->Position().x, 0.25f);
}

// Speed-based: the duration given is a speed and the duration is distance / speed from the start.
struct SpeedCase {
    std::string name;
    std::function<Tween(Node*)> start;
    // Zero marks a case without distance and takes the test's early return. Other values must be
    // above 0.02, because the test runs a frame of this length less 0.02 s.
    float expectedSeconds;
};

void PrintTo(const SpeedCase& c, std::ostream* out) {
    *out << c.name;
}

class SpeedBased : public TweenTests::TweenTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedBased, DurationIsDistanceOverSpeed) {
    const SpeedCase& c = GetParam();
    Node* node = MakeNode();
    // The distances in the table are measured from this placement, so changing it changes the
    // expected seconds.
    node->SetPosition({0, 0, 2});
    node->SetRotation(Quat::Euler(0, 10, 0));
    Tween tween = c.start(node).SetSpeedBased().SetEase(Ease::Linear);
    EXPECT_EQ(tween.Duration(), 0.0f); // not known before the start
    // A short first frame starts the tween, which is when its distance can be measured and its
    // duration becomes known.
    Frame(0.01f);
    if (c.expectedSeconds == 0.0f) {
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(node->Position(), (Vec3{0, 0, 2}));
        return;
    }
    EXPECT_NEAR(tween.Duration(), c.expectedSeconds, 1e-4f);
    // This brings the total to 0.01 s short of the expected end, and the next frame goes 0.01 s
    // past it, so the end is pinned down from both sides.
    Frame(c.expectedSeconds - 0.02f);
    EXPECT_TRUE(tween.IsActive());
    Frame(0.02f);
    EXPECT_FALSE(tween.IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpeedBased,
    ::testing::Values(SpeedCase{"Move",
                                [](Node* n) {
                                    // From (0, 0, 2) the offset is (3, 4, 0), of length 5, and 5 /
                                    // 2 = 2.5 s.
                                    return Tween::Move(n, {3, 4, 2}, 2.0f);
                                },
                                2.5f},
                      SpeedCase{"MoveZSailing", [](Node* n) { return Tween::MoveZ(n, 52.0f, 5.0f); }, 10.0f},
                      SpeedCase{"RotateDegreesPerSecond",
                                [](Node* n) { return Tween::Rotate(n, Quat::Euler(0, 100, 0), 45.0f); },
                                2.0f},
                      SpeedCase{"Scale",
                                [](Node* n) {
                                    return Tween::Scale(n, Vec3{1, 1, 4}, 1.5f);
                                },
                                2.0f},
                      SpeedCase{"NoDistanceEndsAtOnce",
                                [](Node* n) {
                                    // The target is the start itself, so the tween has to finish
                                    // on its first frame without moving the node.
                                    return Tween::Move(n, {0, 0, 2}, 3.0f);
                                },
                                0.0f}),
    [](const auto& info) { return info.param.name; });

TEST_F(TweenKinds, SpeedBasedFloatMeasuresFromItsStartValue) {
    float value = 1.0f;
    Tween tween =
        Tweens().To([&] { return value; }, [&](float v) { value = v; }, 11.0f, 4.0f).SetSpeedBased();
    // A frame of no length is enough to start the tween and read its value: (11 - 1) / 4 = 2.5 s.
    Frame(0.0f);
    EXPECT_FLOAT_EQ(tween.Duration(), 2.5f);
}

TEST_F(TweenKinds, LoopsRestartOrComeBack) {
    Node* restart = MakeNode("restart");
    Node* yoyo = MakeNode("yoyo");
    Tween::MoveX(restart, 4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3);
    Tween forever = Tween::MoveX(yoyo, 4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, Engine::LoopType::Yoyo);
    // At 1.5 s both loop types give 2, one going up again and the other coming back; the extra
    // 0.25 s tells them apart as 3 and 1.
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(restart->Position().x, 2.0f);
    EXPECT_FLOAT_EQ(yoyo->Position().x, 2.0f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(restart->Position().x, 3.0f);
    EXPECT_FLOAT_EQ(yoyo->Position().x, 1.0f); // on its way back
    // The duration is that of a single loop, even when the loops never end.
    EXPECT_FLOAT_EQ(forever.Duration(), 1.0f);
    Seconds(10.0f);
    EXPECT_TRUE(forever.IsActive());
    // Completing an endless tween ends the loop it is in: at 11.75 s that is a loop back to the start.
    forever.Complete();
    EXPECT_FALSE(forever.IsActive());
    EXPECT_EQ(yoyo->Position().x, 0.0f);
}

} // namespace
