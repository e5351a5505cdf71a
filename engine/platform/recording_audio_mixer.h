#pragma once

#include "engine/platform/audio_mixer.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

// The default mixer without an audio device: keeps each parameter's last value, records every SetFloat in
// order and logs it at debug level ("audio mixer: MusicVolume = -80"). A parameter never set reads none.
class RecordingAudioMixer : public AudioMixer {
public:
    struct RecordedSet {
        std::string name;
        float value = 0;

        friend bool operator==(const RecordedSet&, const RecordedSet&) = default;
    };

    void SetFloat(std::string_view name, float value) override;
    std::optional<float> GetFloat(std::string_view name) const override;

    const std::vector<RecordedSet>& Sets() const { return _sets; }
    void ClearSets() { _sets.clear(); }

private:
    std::map<std::string, float, std::less<>> _values;
    std::vector<RecordedSet> _sets;
};

} // namespace Engine
