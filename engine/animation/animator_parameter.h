#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

// The word a graph file uses for the type ("float", "int", "bool", "trigger").
constexpr std::string_view AnimatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

// A graph's parameter: its name, the name's hash (Engine::HashName), its type and the value an animator
// starts with (and returns to when its graph or state is reset). Triggers always start cleared.
struct AnimatorParameter {
    std::string name;
    int32_t nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

} // namespace Engine
