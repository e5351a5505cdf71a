/*
 * Turns pointer events into a pressed state and a click, both gated by the button's own flag and
 * the canvas groups above it.
 */
#include "engine/ui/button.h"
#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas_group.h"

namespace Engine {

void Button::Reflect(FieldVisitor& visitor) {
    visitor.Field("interactable", _interactable);
}

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Turning interaction off drops a press in progress, and turning it on again does not bring it
    // back.
    if (!interactable) {
        _pressed = false;
    }
}

bool Button::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(GetNode());
}

void Button::OnPointerDown(const PointerEventData& /*data*/) {
    _pressed = IsInteractable();
}

void Button::OnPointerUp(const PointerEventData& /*data*/) {
    _pressed = false;
}

void Button::OnPointerExit(const PointerEventData& /*data*/) {
    _pressed = false;
}

void Button::OnPointerClick(const PointerEventData& /*data*/) {
    // Tested again, since the button or a group above may have been locked after the press.
    if (IsInteractable()) {
        OnClick.Raise();
    }
}

void Button::OnDisable() {
    _pressed = false;
}

} // namespace Engine
