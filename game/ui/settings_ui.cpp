/*
 * Runs a drawer that one control opens and closes, keeping the intended state in a flag and
 * playing the matching animator state. Initialize caches the animator and the clip lengths that
 * SettingsClick later looks up by state hash.
 */
#include "game/ui/settings_ui.h"

#include "engine/animation/animator.h"
#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"

#include <algorithm>

namespace Ui::Components {

void SettingsUi::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("soundButtonInfo", soundButtonInfo);
    visitor.Field("vibrationButtonInfo", vibrationButtonInfo);
    visitor.Field("openClip", openClip).Min(0.0f);
    visitor.Field("closeClip", closeClip).Min(0.0f);
}

void SettingsUi::Initialize() {
    _animator = GetNode().GetComponent<Engine::Animator>();
    // The lengths are copied here, so a later change to openClip or closeClip has no effect until
    // Initialize runs again.
    _hashToClip = {{openSettingsHash, openClip}, {closeSettingsHash, closeClip}};
}

void SettingsUi::SettingsClick() {
    Engine::Animator* animator = _animator.Get();
    if (!animator) {
        Engine::Log::Error("SettingsUi on '" + GetNode().Path() + "' has no animator; was it initialized?");
        return;
    }
    // Flipped only after the animator check, so a failed click leaves the state as it was.
    _isActive = !_isActive;
    const Engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // Used when the animator is in neither drawer state: opening plays from its beginning, closing
    // jumps to its end.
    float start = _isActive ? 0.0f : 1.0f;
    const auto clip = _hashToClip.find(info.fullPathHash);
    if (clip != _hashToClip.end()) {
        // The clamp keeps the start within the state: a length of 1 and a time of 3 give -2, which
        // becomes 0.
        start = std::clamp(1.0f - clip->second * info.normalizedTime, 0.0f, 1.0f);
    }
    animator->Play(_isActive ? openSettingsHash : closeSettingsHash, 0, start);
}

void SettingsUi::ToMenu() {
    // No animation is played here; clearing the flag makes the next click an opening one.
    _isActive = false;
    for (ButtonInfo* info : {&soundButtonInfo, &vibrationButtonInfo}) {
        if (Engine::Image* image = info->Image.Get()) {
            image->GetNode().SetActive(false);
        }
    }
}

void SettingsUi::SetIcon(ButtonInfo& info, bool on) {
    if (Engine::Image* image = info.Image.Get()) {
        image->SetSprite(on ? info.Icons.On : info.Icons.Off);
    }
}

} // namespace Ui::Components
