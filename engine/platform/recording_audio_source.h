#pragma once

#include "engine/platform/audio_source.h"

#include <string>
#include <vector>

namespace Engine {

// The default audio source without an audio device: records every one-shot (clip and volume scale) in
// order and logs each at debug level ("audio source "click": play "success" once at volume 1").
class RecordingAudioSource : public AudioSource {
public:
    struct RecordedPlay {
        std::string clipName;
        float volumeScale = 1.0f;

        friend bool operator==(const RecordedPlay&, const RecordedPlay&) = default;
    };

    explicit RecordingAudioSource(std::string name = "audio source") : _name(std::move(name)) {}

    const std::vector<RecordedPlay>& Plays() const { return _plays; }
    void ClearPlays() { _plays.clear(); }
    const std::string& Name() const { return _name; }

protected:
    void Play(std::string_view clipName, float volumeScale) override;

private:
    std::string _name;
    std::vector<RecordedPlay> _plays;
};

} // namespace Engine
