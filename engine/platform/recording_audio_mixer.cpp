/*
 * Sends each parameter change to the debug log, a history and a map of latest values, from which
 * GetFloat answers.
 */
#include "engine/platform/recording_audio_mixer.h"

#include "engine/core/log.h"

#include <sstream>

namespace Engine {

namespace {
// A stream prints -80 where std::to_string would print -80.000000.
std::string FloatText(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
} // namespace

void RecordingAudioMixer::SetFloat(std::string_view name, float value) {
    Log::Debug("audio mixer: " + std::string(name) + " = " + FloatText(value));
    // Setting a name to 1 and then 2 leaves two records here but one map entry, holding 2.
    _sets.push_back(RecordedSet{std::string(name), value});
    auto it = _values.find(name);
    if (it == _values.end()) {
        _values.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

std::optional<float> RecordingAudioMixer::GetFloat(std::string_view name) const {
    auto it = _values.find(name);
    if (it == _values.end()) {
        return std::nullopt;
    }
    return it->second;
}

} // namespace Engine
