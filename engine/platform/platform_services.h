#pragma once

#include "engine/platform/analytics_client.h"
#include "engine/platform/audio_mixer.h"
#include "engine/platform/audio_source.h"
#include "engine/platform/vibrator_bridge.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

// The shared platform instances the game reaches as singletons: the analytics client, the vibrator
// bridge, the audio mixer output and the maker of audio source outputs.
//
// The app installs the real ones at start-up with InstallDefaults (analytics appended as JSON lines to
// <data folder>/analytics.jsonl, a recording vibrator, a recording mixer, recording sources). Until
// something is installed each accessor makes an in-memory default on first use, so a test that never
// installs anything writes no file. Tests replace one instance with Set...; Reset goes back to the
// in-memory defaults. Replacing an instance destroys the previous one (the analytics client sends its
// buffer on the way), so callers keep no reference to an instance across a replacement. The app calls
// Reset before it exits, so the analytics buffer is sent while the log and the file system still stand.
class PlatformServices {
public:
    using AudioSourceFactory = std::function<std::unique_ptr<AudioSource>(const std::string& name)>;

    static AnalyticsClient& Analytics();
    static VibratorBridge& Vibrator();
    static AudioMixer& Mixer();
    // A new output for an audio source component; `name` identifies it in recordings and logs.
    static std::unique_ptr<AudioSource> MakeAudioSource(const std::string& name);

    static void InstallDefaults(const std::filesystem::path& dataFolder);
    static void SetAnalytics(std::unique_ptr<AnalyticsClient> client);
    static void SetVibrator(std::unique_ptr<VibratorBridge> vibrator);
    static void SetMixer(std::unique_ptr<AudioMixer> mixer);
    static void SetAudioSourceFactory(AudioSourceFactory factory);
    static void Reset();
};

} // namespace Engine
