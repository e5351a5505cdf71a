/*
 * Turns pointer events into a small state machine with matching animations. A press is accepted
 * while interactable and moves to Pressed; up and exit act only from Pressed and share Release,
 * but just the up event invokes upHandler. Animated show and hide run as routines that lock the
 * control, play a state and wait for its length. Animation calls check for a missing animator, so
 * the logic goes on without one.
 */
#include "game/ui/button.h"

#include "engine/animation/animator.h"
#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "game/utilities/wait_for_frames.h"

#include <algorithm>

namespace Ui::Components {

void Button::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("interactable", interactable);
    visitor.Field("downHandler", downHandler.calls);
    visitor.Field("upHandler", upHandler.calls);
    visitor.Field("text", text);
}

Engine::Animator* Button::Animator() {
    if (!_animator) {
        _animator = GetNode().GetComponent<Engine::Animator>();
    }
    return _animator.Get();
}

float Button::NormalizedTime() {
    Engine::Animator* animator = Animator();
    if (!animator) {
        return 1.0f;
    }
    // A state that is 30% played gives 0.7, where the opposite animation then starts; a finished
    // state, with a time of 1 or more, gives 0.
    return 1.0f - std::min(1.0f, animator->GetCurrentAnimatorStateInfo(0).normalizedTime);
}

void Button::Play(int32_t stateHash, float normalizedTime) {
    if (Engine::Animator* animator = Animator()) {
        animator->Play(stateHash, 0, normalizedTime);
    }
}

void Button::OnPointerDown(const Engine::PointerEventData&) {
    if (!interactable) {
        return;
    }
    _state = State::Pressed;
    if (Engine::Animator* animator = Animator()) {
        animator->SetBool(_isPressedHash, true);
    }
    Play(_down, NormalizedTime());
    downHandler.Invoke();
}

void Button::Release() {
    _state = State::Idle;
    if (Engine::Animator* animator = Animator()) {
        animator->SetBool(_isPressedHash, false);
    }
    Play(_up, NormalizedTime());
}

void Button::OnPointerUp(const Engine::PointerEventData&) {
    if (_state != State::Pressed || !interactable) {
        return;
    }
    // The state is Idle again before the bound calls run, so a handler that reads GetState sees
    // the press as over.
    Release();
    upHandler.Invoke();
}

void Button::OnPointerExit(const Engine::PointerEventData&) {
    if (_state != State::Pressed || !interactable) {
        return;
    }
    Release();
}

void Button::OnEnable() {
    // Time 1 puts the control at the end of "Up", while a show in progress keeps its own
    // animation.
    if (_state != State::Showing) {
        Play(_up, 1.0f);
    }
}

void Button::Show() {
    GetNode().SetActive(true);
}

void Button::Hide() {
    // Dropping a press in progress makes a later pointer-up event do nothing.
    _state = State::Idle;
    GetNode().SetActive(false);
}

void Button::ShowAnimated() {
    if (!GetNode().ActiveInHierarchy()) {
        return;
    }
    StartRoutine(ShowRoutine());
}

void Button::HideAnimated() {
    // A show routine still waiting would otherwise set Idle and unlock the control in the middle
    // of the hide.
    StopAllRoutines();
    if (GetNode().ActiveInHierarchy()) {
        StartRoutine(HideRoutine());
    }
}

void Button::SetText(const std::string& value) {
    if (Engine::Text* label = text.Get()) {
        label->SetText(value);
    }
}

Engine::Routine Button::WaitForCurrentState() {
    co_await Engine::Wait(Utilities::WaitForFrames(2));
    Engine::Animator* animator = Animator();
    // Real time lets the wait finish even when the time scale is 0.
    co_await Engine::WaitForSecondsRealtime(animator ? animator->GetCurrentAnimatorStateInfo(0).length
                                                     : 0.0f);
}

Engine::Routine Button::ShowRoutine() {
    if (_state != State::Hiding) {
        GetNode().SetActive(true);
        _state = State::Showing;
        Lock();
        Play(_show, 0.0f);
    }
    co_await Engine::Wait(StartRoutine(WaitForCurrentState()));
    _state = State::Idle;
    Unlock();
}

Engine::Routine Button::HideRoutine() {
    _state = State::Hiding;
    Lock();
    Play(_hide, 0.0f);
    co_await Engine::Wait(StartRoutine(WaitForCurrentState()));
    Hide();
}

} // namespace Ui::Components
