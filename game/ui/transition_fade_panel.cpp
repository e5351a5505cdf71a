/*
 * Plays a timed fade over the panel, raising OnFade midway and hiding the panel at the end. Show
 * starts the one routine that does this, and `_fading` blocks a second start until the routine or
 * a deactivation clears it.
 */
#include "game/ui/transition_fade_panel.h"

#include "engine/animation/animator.h"
#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"

namespace Ui::Panels {

void TransitionFadePanel::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("animator", animator);
}

void TransitionFadePanel::Show() {
    if (_fading || !PanelNode()) {
        return;
    }
    APanel::Show();
    // Under an inactive parent the panel is still not active; returning before `_fading` is set
    // lets a later Show try again.
    if (!GetNode().ActiveInHierarchy()) {
        return;
    }
    _fading = true;
    StartRoutine(HideWaiter());
}

// Deactivation ends the routine; the next Show starts a fresh fade.
void TransitionFadePanel::OnDisable() {
    _fading = false;
}

float TransitionFadePanel::HalfOfCurrentState() const {
    const Engine::Animator* fade = animator.Get();
    // A state of 1.2 seconds gives waits of 0.6; without an animator both waits are zero.
    return fade ? fade->GetCurrentAnimatorStateInfo(0).length * 0.5f : 0.0f;
}

Engine::Routine TransitionFadePanel::HideWaiter() {
    co_await Engine::WaitForSeconds(HalfOfCurrentState());
    if (OnFade.HasListeners()) {
        OnFade.Raise();
    }
    co_await Engine::WaitForSeconds(HalfOfCurrentState());
    _fading = false;
    Hide();
}

} // namespace Ui::Panels
