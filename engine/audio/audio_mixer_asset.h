#pragma once

#include "engine/content/asset.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A designer's audio mixer: the float parameters it exposes by name (group volumes in decibels, ...) with
// their starting values. Setting one keeps the value and passes it on to the platform mixer output
// (PlatformServices::Mixer). In content:
//   {"type": "AudioMixer", "fields": {"exposedParameters": [{"name": "MusicVolume", "value": 0}]}}
class AudioMixerAsset : public Asset {
public:
    struct ExposedParameter {
        std::string name;
        float value = 0;
        void Reflect(FieldVisitor& visitor);
    };

    std::vector<ExposedParameter> exposedParameters;

    // False, with a warning naming the mixer and the parameter, when the mixer exposes no such
    // parameter (nothing is passed on then).
    bool SetFloat(std::string_view name, float value);
    // The parameter's value, or none when the mixer does not expose it.
    std::optional<float> GetFloat(std::string_view name) const;

    void Reflect(FieldVisitor& visitor) override;
    // Names must be present and distinct.
    std::string Validate() const override;

private:
    ExposedParameter* Find(std::string_view name);
};

} // namespace Engine
