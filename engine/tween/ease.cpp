/*
 * Maps linear progress to eased progress and converts eases to and from their names. EvaluateEase
 * pins both ends, then picks a formula; the power and bounce families share helpers, where out
 * forms mirror in forms and in-out forms join two half-size curves at 0.5. Names and enum values
 * are matched by position alone, and no call changes shared state after the list of eases is
 * built.
 */
#include "engine/tween/ease.h"

#include "engine/core/mathf.h"

#include <cmath>

namespace Engine {

namespace {

constexpr float Pi = Mathf::PI;
// Overshoot of the back eases (about 10 percent) and its stretched form for the in-out curve.
constexpr float BackOvershoot = 1.70158f;
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;
// Angular frequency of the elastic eases: three oscillations over the curve (4.5 for the in-out one).
constexpr float ElasticFrequency = 2.0f * Pi / 3.0f;
constexpr float ElasticFrequencyInOut = 2.0f * Pi / 4.5f;

// Four parabolas of equal steepness, whose lowest points rise from 0 to 0.75, 0.9375 and 0.984375.
// The offsets make neighbours meet at 1: at t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and
// the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Multiplies power - 1 times, so a power of 1 or less returns t itself. InOutPower also calls it
// with a base of 2 to get its scale factor.
float InPower(float t, int power) {
    float result = t;
    for (int i = 1; i < power; ++i) {
        result *= t;
    }
    return result;
}

// The in curve turned by half a circle: for t = 0.25 and power 2 it gives 1 - 0.75 * 0.75 =
// 0.4375.
float OutPower(float t, int power) {
    return 1.0f - InPower(1.0f - t, power);
}

// The factor 2^(power - 1) makes the halves meet: for power 3 at t = 0.5 the first tends to 4 *
// 0.125 = 0.5 and the second gives 1 - 1/2 = 0.5.
float InOutPower(float t, int power) {
    if (t < 0.5f) {
        return InPower(2.0f, power - 1) * InPower(t, power);
    }
    return 1.0f - InPower(-2.0f * t + 2.0f, power) / 2.0f;
}

// The order must match the Ease enum, because ParseEase and EaseName use the position as the enum
// value.
constexpr std::array<std::string_view, EaseCount> Names = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

} // namespace

float EvaluateEase(Ease ease, float t) {
    // The ends are pinned: several formulas miss 0 or 1 by a rounding step, and a completed tween must
    // sit exactly on its end value. NaN falls to 0.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        // Near t = 0 this tends to 2^-10, about 0.001, not 0, so the exact start comes from the
        // check above.
        return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack:
        // The squared term wins at first, so the curve dips below 0 before rising: at t = 0.5 it
        // is about -0.088.
        return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (BackOvershoot + 1.0f) * u * u * u + BackOvershoot * u * u;
    }
    // Both halves reach 0.5 in the middle whatever c is, since u is 1 in the first and -1 in the
    // second and c cancels out.
    case Ease::InOutBack: {
        const float c = BackOvershootInOut;
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return u * u * ((c + 1.0f) * u - c) / 2.0f;
        }
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
        // The 10.75 shift puts the sine at -1 when t = 1, since -0.75 * 2 * Pi / 3 is -Pi / 2; the
        // leading minus then brings the curve to 1.
        return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ElasticFrequency);
    case Ease::OutElastic:
        return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * ElasticFrequency) + 1.0f;
    case Ease::InOutElastic: {
        // At t = 0.5 the phase is -1.125 * 2 * Pi / 4.5 = -Pi / 2, so wave is -1 and both branches
        // give 0.5.
        const float wave = std::sin((20.0f * t - 11.125f) * ElasticFrequencyInOut);
        return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * wave) / 2.0f
                        : (std::exp2(-20.0f * t + 10.0f) * wave) / 2.0f + 1.0f;
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half rescales t to the full range of OutBounce: t = 0.25 gives (1 - OutBounce(0.5))
        // / 2 = (1 - 0.765625) / 2, about 0.117.
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enum, such as a bad cast, which then behaves as Linear.
    return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    const auto index = static_cast<size_t>(ease);
    // The bound check keeps a cast, out-of-range value from reading past the table.
    return index < Names.size() ? Names[index] : std::string_view("Unknown");
}

const std::array<Ease, EaseCount>& AllEases() {
    // Built on the first call and kept for the rest of the program, so callers may hold on to the
    // reference.
    static const std::array<Ease, EaseCount> all = [] {
        std::array<Ease, EaseCount> eases{};
        for (size_t i = 0; i < EaseCount; ++i) {
            eases[i] = static_cast<Ease>(i);
        }
        return eases;
    }();
    return all;
}

} // namespace Engine
