#pragma once

#include "engine/core/name_hash.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Engine {
class Animator;
class Image;
} // namespace Engine

namespace Ui::Components {

// The settings drawer: a designer-bound control toggles it open and closed with an animation that starts
// where the running one has got to, so a drawer closed half-way open slides back from half-way.
// Initialize (also designer-bound) must run before the first toggle.
class SettingsUi : public Engine::Component {
public:
    struct OnOffIcons {
        std::string On;
        std::string Off;

        template <typename Visitor> void Reflect(Visitor& visitor) {
            visitor.Field("On", On);
            visitor.Field("Off", Off);
        }
    };
    struct ButtonInfo {
        Engine::Ref<Engine::Image> Image;
        OnOffIcons Icons;

        template <typename Visitor> void Reflect(Visitor& visitor) {
            visitor.Field("Image", Image);
            visitor.Field("Icons", Icons);
        }
    };

    ButtonInfo soundButtonInfo;
    ButtonInfo vibrationButtonInfo;
    // Lengths in seconds of the drawer's opening and closing clips.
    float openClip = 0.0f;
    float closeClip = 0.0f;

    static constexpr int32_t openSettingsHash = Engine::HashName("Base Layer.OpenSettings");
    static constexpr int32_t closeSettingsHash = Engine::HashName("Base Layer.CloseSettings");

    void Initialize();
    void SettingsClick();
    void ToMenu();
    void ToGame() {}
    void ActivateButtons() {}
    void SetSoundIcon(bool on) { SetIcon(soundButtonInfo, on); }
    void SetVibrationIcon(bool on) { SetIcon(vibrationButtonInfo, on); }

    bool IsActive() const { return _isActive; }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    static void SetIcon(ButtonInfo& info, bool on);

    Engine::Ref<Engine::Animator> _animator;
    std::unordered_map<int32_t, float> _hashToClip;
    bool _isActive = false;
};

} // namespace Ui::Components
