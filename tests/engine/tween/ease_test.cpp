/*
 * Pins down the easing functions and the keyed curves numerically. One parameterized suite runs
 * over the list from AllEases and checks end points, continuity at the ends and the name round
 * trip; another compares single points with hand-worked values. Plain tests then cover name
 * parsing and how a curve treats unsorted, absent, single and coinciding keys.
 */
#include "engine/tween/ease.h"
#include "engine/tween/ease_curve.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Ease;
using Engine::EaseCurve;
using Engine::EvaluateEase;

class EveryEase : public ::testing::TestWithParam<Ease> {};

TEST_P(EveryEase, StartsAtZeroAndEndsAtOne) {
    const Ease ease = GetParam();
    // Compared exactly, without a tolerance, so that a finished tween lands on its target value
    // and not beside it.
    EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
    // Progress outside [0, 1] (a frame past the end) stays on the ends.
    EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
}

TEST_P(EveryEase, FormulaReachesItsEndsWithoutAJump) {
    // The ends are pinned; the formula itself must already be there, or a tween would jump on its last
    // frame. (The circular eases are vertical at one end, so the probe sits very close to it.)
    const Ease ease = GetParam();
    // The tolerance is set by the steepest cases. InCirc at 1 - 1e-6 is still about sqrt(2e-6) =
    // 0.0014 short of 1, and InExpo starts from 2^-10, about 0.001; both fit within 0.002.
    EXPECT_NEAR(EvaluateEase(ease, 1e-6f), 0.0f, 2e-3f);
    EXPECT_NEAR(EvaluateEase(ease, 1.0f - 1e-6f), 1.0f, 2e-3f);
}

TEST_P(EveryEase, NameParsesBackToTheSameEase) {
    const Ease ease = GetParam();
    // Would fail if two eases shared a name, since parsing could return just one of them.
    EXPECT_EQ(Engine::ParseEase(Engine::EaseName(ease)), ease);
}

// The ease's name becomes the test's suffix, so names have to be unique and made of characters
// that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(AllEases, EveryEase, ::testing::ValuesIn(Engine::AllEases()),
                         [](const auto& info) { return std::string(Engine::EaseName(info.param)); });

// One point of one ease: at progress t the function should give expected, which may lie outside 0
// to 1 for the back and elastic eases.
struct Sample {
    Ease ease;
    float t;
    float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Sample; otherwise a failure would print raw bytes.
void PrintTo(const Sample& s, std::ostream* out) {
    *out << Engine::EaseName(s.ease) << "(" << s.t << ")";
}

class EaseSamples : public ::testing::TestWithParam<Sample> {};

TEST_P(EaseSamples, MatchTheStandardFormulas) {
    const Sample& s = GetParam();
    // The three OutBounce samples above 0.2 and at 0.2 use different arcs: 0.2 gives 7.5625 * 0.04
    // = 0.3025 on the first, 0.5 falls on the second and 0.9 on the third.
    EXPECT_NEAR(EvaluateEase(s.ease, s.t), s.expected, 2e-6f);
}

// Worked out by hand from the standard formulas (back overshoot 1.70158, elastic period 1/3).
INSTANTIATE_TEST_SUITE_P(
    HandWorked, EaseSamples,
    ::testing::Values(Sample{Ease::Linear, 0.3f, 0.3f}, Sample{Ease::InSine, 0.5f, 0.29289322f},
                      Sample{Ease::OutSine, 0.5f, 0.70710678f}, Sample{Ease::InOutSine, 0.25f, 0.14644661f},
                      Sample{Ease::InQuad, 0.5f, 0.25f}, Sample{Ease::OutQuad, 0.5f, 0.75f},
                      Sample{Ease::InOutQuad, 0.25f, 0.125f}, Sample{Ease::InOutQuad, 0.75f, 0.875f},
                      Sample{Ease::InCubic, 0.5f, 0.125f}, Sample{Ease::OutCubic, 0.5f, 0.875f},
                      Sample{Ease::InOutCubic, 0.25f, 0.0625f}, Sample{Ease::InQuart, 0.5f, 0.0625f},
                      Sample{Ease::OutQuart, 0.5f, 0.9375f}, Sample{Ease::InOutQuart, 0.25f, 0.03125f},
                      Sample{Ease::InQuint, 0.5f, 0.03125f}, Sample{Ease::OutQuint, 0.5f, 0.96875f},
                      Sample{Ease::InOutQuint, 0.25f, 0.015625f}, Sample{Ease::InExpo, 0.5f, 0.03125f},
                      Sample{Ease::OutExpo, 0.5f, 0.96875f}, Sample{Ease::InOutExpo, 0.25f, 0.015625f},
                      Sample{Ease::InCirc, 0.5f, 0.13397460f}, Sample{Ease::OutCirc, 0.5f, 0.86602540f},
                      Sample{Ease::InOutCirc, 0.25f, 0.066987298f}, Sample{Ease::InBack, 0.5f, -0.0876975f},
                      Sample{Ease::OutBack, 0.5f, 1.0876975f}, Sample{Ease::InOutBack, 0.25f, -0.09968184f},
                      Sample{Ease::InElastic, 0.5f, -0.015625f}, Sample{Ease::OutElastic, 0.5f, 1.015625f},
                      Sample{Ease::InOutElastic, 0.25f, 0.011969444f},
                      Sample{Ease::InBounce, 0.5f, 0.234375f}, Sample{Ease::OutBounce, 0.5f, 0.765625f},
                      Sample{Ease::InOutBounce, 0.25f, 0.1171875f}, Sample{Ease::OutBounce, 0.2f, 0.3025f},
                      Sample{Ease::OutBounce, 0.9f, 0.988125f}));

TEST(EaseNames, UnknownNamesAreRejected) {
    EXPECT_EQ(Engine::ParseEase("OutQuad"), Ease::OutQuad);
    EXPECT_EQ(Engine::ParseEase("Linear"), Ease::Linear);
    EXPECT_EQ(Engine::ParseEase("outquad"), std::nullopt); // names are case-sensitive
    // A known name with more text behind it is no match, and neither is one with a leading space:
    // the whole string has to be equal.
    EXPECT_EQ(Engine::ParseEase("OutQuadratic"), std::nullopt);
    EXPECT_EQ(Engine::ParseEase(""), std::nullopt);
    EXPECT_EQ(Engine::ParseEase(" OutQuad"), std::nullopt);
    EXPECT_EQ(Engine::DefaultEase, Ease::OutQuad);
}

TEST(EaseCurves, LinearKeysJoinWithStraightLines) {
    const EaseCurve curve({{1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 1.0f}}, EaseCurve::Interpolation::Linear);
    // Sorted, the keys rise from 0 to 1 at 0.5 and fall back to 0, so 0.25 lies halfway up the
    // first line.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f); // keys were given out of order
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.5f);
    // Outside the keys the curve holds the value of the nearest end and does not extend the line.
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.0f);
}

TEST(EaseCurves, SmoothKeysPassThroughEveryKeyAndBendBetween) {
    // No interpolation is passed, so this also shows that the default is the bending one.
    const EaseCurve curve({{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.8f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
    // Slope 1.6 at the start and 1.0 at the middle key: above the straight line 1.6 t at t = 0.25.
    const float quarter = curve.Evaluate(0.25f);
    EXPECT_GT(quarter, 0.4f);
    EXPECT_LT(quarter, 0.8f);
    // Continuous across the middle key.
    EXPECT_NEAR(curve.Evaluate(0.4999f), curve.Evaluate(0.5001f), 1e-3f);
}

TEST(EaseCurves, EdgeShapes) {
    EXPECT_FLOAT_EQ(EaseCurve().Evaluate(0.3f), 0.3f);               // no keys: identity
    EXPECT_FLOAT_EQ(EaseCurve({{0.2f, 0.7f}}).Evaluate(0.9f), 0.7f); // one key: constant
    // Two keys share time 0.5 to make a jump. They must keep their given order when sorted:
    // swapped, the first line would climb to 1 and give 0.98 at 0.49. The value at exactly 0.5 is
    // left open.
    const EaseCurve step({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}},
                         EaseCurve::Interpolation::Linear);
    EXPECT_FLOAT_EQ(step.Evaluate(0.49f), 0.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(0.51f), 1.0f);
}

} // namespace
