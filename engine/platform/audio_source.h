#pragma once

#include <string_view>

namespace Engine {

// A sound emitter that plays clips, named by their asset, once each, at a volume scale (1 = as authored).
class AudioSource {
public:
    virtual ~AudioSource() = default;

    void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f) { Play(clipName, volumeScale); }

protected:
    virtual void Play(std::string_view clipName, float volumeScale) = 0;
};

} // namespace Engine
