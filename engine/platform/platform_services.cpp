/*
 * Holds one process-wide set of platform objects and hands out references to them. The analytics,
 * vibrator and mixer accessors fill an empty slot with a recording default, while the setters move
 * in a new owner and so destroy the old object. InstallDefaults goes through the setters, and
 * Reset empties the slots so that the accessors start afresh. The slots have no lock, so access
 * from several threads needs ordering by the callers.
 */
#include "engine/platform/platform_services.h"

#include "engine/platform/json_lines_analytics_sink.h"
#include "engine/platform/recording_analytics_sink.h"
#include "engine/platform/recording_audio_mixer.h"
#include "engine/platform/recording_audio_source.h"
#include "engine/platform/recording_vibrator_bridge.h"

namespace Engine {

namespace {
struct Instances {
    std::unique_ptr<AnalyticsClient> analytics;
    std::unique_ptr<VibratorBridge> vibrator;
    std::unique_ptr<AudioMixer> mixer;
    PlatformServices::AudioSourceFactory audioSources;
};

Instances& Current() {
    // Constructed on the first call, so code running during static initialisation can already use
    // it.
    static Instances instances;
    return instances;
}
} // namespace

AnalyticsClient& PlatformServices::Analytics() {
    auto& analytics = Current().analytics;
    // This also covers a setter that was given null: the next access creates the default.
    if (!analytics) {
        analytics = std::make_unique<AnalyticsClient>(std::make_unique<RecordingAnalyticsSink>());
    }
    return *analytics;
}

VibratorBridge& PlatformServices::Vibrator() {
    auto& vibrator = Current().vibrator;
    if (!vibrator) {
        vibrator = std::make_unique<RecordingVibratorBridge>();
    }
    return *vibrator;
}

AudioMixer& PlatformServices::Mixer() {
    auto& mixer = Current().mixer;
    if (!mixer) {
        mixer = std::make_unique<RecordingAudioMixer>();
    }
    return *mixer;
}

std::unique_ptr<AudioSource> PlatformServices::MakeAudioSource(const std::string& name) {
    // A missing factory and one that returns null both end in a recording source, so the result is
    // not null.
    if (const auto& factory = Current().audioSources) {
        if (auto source = factory(name)) {
            return source;
        }
    }
    return std::make_unique<RecordingAudioSource>(name);
}

void PlatformServices::InstallDefaults(const std::filesystem::path& dataFolder) {
    SetAnalytics(std::make_unique<AnalyticsClient>(std::make_unique<JsonLinesAnalyticsSink>(dataFolder)));
    SetVibrator(std::make_unique<RecordingVibratorBridge>());
    SetMixer(std::make_unique<RecordingAudioMixer>());
    SetAudioSourceFactory({});
}

void PlatformServices::SetAnalytics(std::unique_ptr<AnalyticsClient> client) {
    Current().analytics = std::move(client);
}

void PlatformServices::SetVibrator(std::unique_ptr<VibratorBridge> vibrator) {
    Current().vibrator = std::move(vibrator);
}

void PlatformServices::SetMixer(std::unique_ptr<AudioMixer> mixer) {
    Current().mixer = std::move(mixer);
}

void PlatformServices::SetAudioSourceFactory(AudioSourceFactory factory) {
    Current().audioSources = std::move(factory);
}

void PlatformServices::Reset() {
    // Members are assigned in declaration order, so the old analytics client is destroyed while
    // the vibrator and mixer still exist.
    Current() = Instances{};
}

} // namespace Engine
