#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// An audio mixer's exposed float parameters (volumes in decibels, cut-offs, ...), set and read by name.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;

    virtual void SetFloat(std::string_view name, float value) = 0;
    // The parameter's current value, or none when the mixer has no such parameter.
    virtual std::optional<float> GetFloat(std::string_view name) const = 0;
};

} // namespace Engine
