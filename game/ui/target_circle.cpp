/*
 * Shows, hides and places the perfect-hit circle, keeping its state in step with its animator and
 * its node. OnCreate caches the components and the squared radius; Show and Hide then drive the
 * state, and both the delayed and the immediate hide finish in HideInstant.
 */
#include "game/ui/target_circle.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/snap_ui_to_world_point.h"

namespace Ui::Components {

void TargetCircle::OnCreate() {
    _animator = GetNode().GetComponent<Engine::Animator>();
    _rectTransform = GetNode().GetComponent<Engine::RectTransform>();
    _snapUi = GetNode().GetComponent<SnapUiToWorldPoint>();
    if (const Engine::RectTransform* rect = _rectTransform.Get()) {
        // Half the width times the local scale: a width of 200 at scale 0.5 gives 50, stored as
        // 2500. It is measured once, so later resizing does not change it.
        const float radius = rect->Size().x * 0.5f * GetNode().LocalScale().x;
        _sqrRadius = radius * radius;
    }
}

void TargetCircle::OnDisable() {
    // Only an unfinished hide needs settling; a circle disabled while Active keeps that state.
    if (_currentState == State::Hide) {
        HideInstant();
    }
}

Engine::Vec3 TargetCircle::Position() const {
    const Engine::RectTransform* rect = _rectTransform.Get();
    return rect ? rect->GetNode().Position() : GetNode().Position();
}

void TargetCircle::SetSnapPoint(Engine::Node* node) {
    // The circle waits hidden until its first Show, so it may be placed before it was ever created.
    if (!_snapUi) {
        _snapUi = GetNode().GetComponent<SnapUiToWorldPoint>();
    }
    if (SnapUiToWorldPoint* snap = _snapUi.Get()) {
        snap->SetPoint(node);
    }
}

void TargetCircle::Show() {
    GetNode().SetActive(true);
    _currentState = State::Active;
    if (Engine::Animator* animator = _animator.Get()) {
        animator->Play(_showTargetHash, _targetLayer, 0.0f);
    }
}

void TargetCircle::ShowArrows() {
    _arrowsActive = true;
    if (Engine::Animator* animator = _animator.Get()) {
        animator->Play(_showArrowHash, _arrowsLayer, 0.0f);
    }
}

void TargetCircle::Hide() {
    // An inactive circle has nothing to fade, and its state is left unchanged.
    if (!GetNode().ActiveInHierarchy()) {
        return;
    }
    _currentState = State::Hide;
    _arrowsActive = false;
    if (Engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(_hideHash);
    }
    StartRoutine(DelayedHide());
}

void TargetCircle::HideInstant() {
    // Also ends any hide still waiting, so it cannot switch off a circle shown again later.
    StopAllRoutines();
    // Set before the node is deactivated, so that OnDisable no longer sees Hide and does not call
    // back into this method.
    _currentState = State::Ready;
    _arrowsActive = false;
    GetNode().SetActive(false);
}

Engine::Routine TargetCircle::DelayedHide() {
    co_await Engine::NextFrame();
    co_await Engine::WaitForSeconds(HideDelay);
    HideInstant();
}

} // namespace Ui::Components
