/*
 * Logs a one-shot and records it, copying the clip name because the caller's view may not outlive
 * the call.
 */
#include "engine/platform/recording_audio_source.h"

#include "engine/core/log.h"

#include <sstream>

namespace Engine {

void RecordingAudioSource::Play(std::string_view clipName, float volumeScale) {
    std::ostringstream line;
    line << "audio source \"" << _name << "\": play \"" << clipName << "\" once at volume " << volumeScale;
    Log::Debug(line.str());
    _plays.push_back(RecordedPlay{std::string(clipName), volumeScale});
}

} // namespace Engine
