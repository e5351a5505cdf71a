#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// If / IfNot test a bool or a trigger; Greater / Less compare a float or an int with the threshold;
// Equals / NotEqual compare an int.
enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

constexpr std::string_view AnimatorConditionModeName(AnimatorConditionMode mode) {
    switch (mode) {
    case AnimatorConditionMode::If:
        return "If";
    case AnimatorConditionMode::IfNot:
        return "IfNot";
    case AnimatorConditionMode::Greater:
        return "Greater";
    case AnimatorConditionMode::Less:
        return "Less";
    case AnimatorConditionMode::Equals:
        return "Equals";
    case AnimatorConditionMode::NotEqual:
        return "NotEqual";
    }
    return "?";
}

// One test of a transition on a parameter (an index into the graph's parameters).
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;
    float threshold = 0.0f;
    int32_t intThreshold = 0; // Equals / NotEqual on an int
};

} // namespace Engine
