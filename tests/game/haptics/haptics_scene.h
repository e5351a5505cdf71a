/*
 * Sets up what a haptics test needs before its body runs: registered types, applied layers,
 * recording platform services and the loaded channel with two kinds. The recorders are handed to
 * the global PlatformServices, while the fixture keeps plain pointers to read them back. A request
 * raised on the channel can be checked at both ends: as an entry in the list once Listen has been
 * called, and as a call on the vibrator when a manager is present. The destructor resets the
 * global services and layers, so nothing leaks into the next test.
 */
#pragma once
// The haptics tests' scene: the shipped channel, kinds and mixer, a recording vibrator and mixer
// installed for the test, and a listener that notes each request with the frame it came in.

#include "engine/app/engine_types.h"
#include "engine/content/asset_database.h"
#include "engine/content/layer_settings.h"
#include "engine/content/type_registry.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/recording_audio_mixer.h"
#include "engine/platform/recording_vibrator_bridge.h"
#include "engine/scene/layers.h"
#include "engine/time/time.h"
#include "game/composition/game_types.h"
#include "game/haptics/haptic_feedback_event_channel_so.h"
#include "game/haptics/haptic_feedback_type_so.h"

#include "test_scene.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Engine {
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// bridge; failed comparisons then print the described call.
inline void PrintTo(const RecordingVibratorBridge::RecordedCall& call, std::ostream* out) {
    *out << RecordingVibratorBridge::Describe(call);
}
} // namespace Engine

namespace HapticsTest {

class HapticsScene : public TestSupport::SceneTest {
protected:
    struct Request {
        const Haptic::Scripts::HapticFeedbackTypeSO* kind;
        uint64_t frame;
    };

    HapticsScene() {
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared());
        Game::RegisterGameTypes(Engine::TypeRegistry::Shared());
        if (auto* layers = assets.Load<Engine::LayerSettings>("settings/layers.json")) {
            layers->Apply();
        }
        auto vibrator = std::make_unique<Engine::RecordingVibratorBridge>();
        // The pointer is taken before the move empties the unique_ptr. PlatformServices owns the
        // bridge from then on, so a test that installs another must stop using this pointer.
        this->vibrator = vibrator.get();
        Engine::PlatformServices::SetVibrator(std::move(vibrator));
        auto mixer = std::make_unique<Engine::RecordingAudioMixer>();
        this->mixer = mixer.get();
        Engine::PlatformServices::SetMixer(std::move(mixer));
        channel = assets.Load<Haptic::Scripts::HapticFeedbackEventChannelSO>(
            "haptics/haptic_feedback_channel.json");
        lightTap = Kind("light_tap");
        heavyHit = Kind("heavy_hit");
    }
    ~HapticsScene() override {
        Engine::PlatformServices::Reset();
        Engine::Layers::ResetToDefaults();
    }

    // The name is a bare file stem: "light_tap" loads "haptics/kinds/light_tap.json".
    Haptic::Scripts::HapticFeedbackTypeSO* Kind(const std::string& name) {
        return assets.Load<Haptic::Scripts::HapticFeedbackTypeSO>("haptics/kinds/" + name + ".json");
    }
    // Notes every request on the shipped channel from now on.
    void Listen() {
        channel->OnHapticFeedbackRequested.Add(&requests,
                                               [this](const Haptic::Scripts::HapticFeedbackTypeSO* kind) {
                                                   requests.push_back({kind, Engine::Time::FrameCount()});
                                               });
    }

    Engine::AssetDatabase assets{LUMBERLANE_SOURCE_DIR "/content"};
    Engine::RecordingVibratorBridge* vibrator = nullptr;
    Engine::RecordingAudioMixer* mixer = nullptr;
    Haptic::Scripts::HapticFeedbackEventChannelSO* channel = nullptr;
    Haptic::Scripts::HapticFeedbackTypeSO* lightTap = nullptr;
    Haptic::Scripts::HapticFeedbackTypeSO* heavyHit = nullptr;
    std::vector<Request> requests;
};

} // namespace HapticsTest
