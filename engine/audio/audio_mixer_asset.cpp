/*
 * Stores a mixer's exposed parameters and forwards changes to the platform mixer. Lookups are
 * linear and take the first match, which is why Validate refuses duplicate names.
 */
#include "engine/audio/audio_mixer_asset.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/platform/platform_services.h"

#include <cmath>

namespace Engine {

void AudioMixerAsset::ExposedParameter::Reflect(FieldVisitor& visitor) {
    visitor.Field("name", name);
    visitor.Field("value", value);
}

void AudioMixerAsset::Reflect(FieldVisitor& visitor) {
    visitor.Field("exposedParameters", exposedParameters);
}

// Returns the first problem found, or an empty string when there is none. Each name is compared
// with the earlier ones only, so a repeated name is reported at its second entry.
std::string AudioMixerAsset::Validate() const {
    for (size_t i = 0; i < exposedParameters.size(); ++i) {
        const std::string& name = exposedParameters[i].name;
        if (name.empty()) {
            return "exposed parameter " + std::to_string(i) + " has no name";
        }
        for (size_t j = 0; j < i; ++j) {
            if (exposedParameters[j].name == name) {
                return "exposed parameter '" + name + "' is listed twice";
            }
        }
    }
    return {};
}

AudioMixerAsset::ExposedParameter* AudioMixerAsset::Find(std::string_view name) {
    for (ExposedParameter& parameter : exposedParameters) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

bool AudioMixerAsset::SetFloat(std::string_view name, float value) {
    ExposedParameter* parameter = Find(name);
    if (!parameter) {
        Log::Warning("audio mixer '" + Name() + "' exposes no parameter '" + std::string(name) + "'");
        return false;
    }
    // NaN and infinities are refused before anything is stored, so the old value stays and the
    // platform mixer is not called.
    if (!std::isfinite(value)) {
        Log::Warning("audio mixer '" + Name() + "': " + std::string(name) +
                     " is not set to a non-finite value");
        return false;
    }
    parameter->value = value;
    PlatformServices::Mixer().SetFloat(name, value);
    return true;
}

// Answers from the stored value without asking the platform mixer. It has its own loop because
// Find is not const.
std::optional<float> AudioMixerAsset::GetFloat(std::string_view name) const {
    for (const ExposedParameter& parameter : exposedParameters) {
        if (parameter.name == name) {
            return parameter.value;
        }
    }
    return std::nullopt;
}

} // namespace Engine
