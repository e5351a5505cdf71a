#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace Engine {

// A pressable control: raises OnClick when a press and a release land on it (the event system's
// click) while it is interactable, and no CanvasGroup above forbids interaction.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
public:
    Event<> OnClick;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Own flag and the canvas groups above.
    bool IsInteractable() const;
    // Pressed and not yet released or left.
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override;
    // Designer fields: "interactable".
    void Reflect(FieldVisitor& visitor) override;

private:
    bool _interactable = true;
    bool _pressed = false;
};

} // namespace Engine
