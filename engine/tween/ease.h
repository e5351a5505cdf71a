#pragma once

#include "engine/content/enum_names.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

// The named easing functions: linear and the in, out and in-out forms of each family. Content refers to
// them by name ("Linear", "InSine", "OutSine", "InOutSine", ...).
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
ENGINE_ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
                  InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo,
                  InOutExpo, InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic,
                  InOutElastic, InBounce, OutBounce, InOutBounce)

inline constexpr size_t EaseCount = static_cast<size_t>(Ease::InOutBounce) + 1;
// What tweens use unless told otherwise (sequences are linear over their whole timeline by default).
inline constexpr Ease DefaultEase = Ease::OutQuad;

// The eased progress for a linear progress t. t at or below 0 gives exactly 0 and at or above 1 exactly
// 1, so a tween lands on its end value; back and elastic leave [0, 1] in between.
float EvaluateEase(Ease ease, float t);

// "OutQuad" and so on; nullopt for a name that is not an ease (names are case-sensitive).
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

// Every ease in declaration order, for tables and validation messages.
const std::array<Ease, EaseCount>& AllEases();

} // namespace Engine
