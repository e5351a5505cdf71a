#pragma once

#include "engine/content/enum_names.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace Engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENGINE_ENUM_NAMES(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

// A value between MinValue and MaxValue (0 and 1 unless set; a reversed pair is read in order), whole
// numbers only when asked. Setting a different value raises OnValueChanged with it;
// SetValueWithoutNotify does not. Pressing or dragging over the slider's rectangle sets the value from
// the pointer, while interactable. The fill rectangle stretches and the handle rectangle moves with the
// value along the direction.
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    Event<float> OnValueChanged;

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // 0 at MinValue, 1 at MaxValue (0 when they are equal).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    float MinValue() const { return _minValue; }
    // Changing the bounds clamps the value again (notifying a change).
    void SetMinValue(float minValue);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float maxValue);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool wholeNumbers);
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    RectTransform* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    // Designer fields: "value", "minValue", "maxValue", "wholeNumbers", "direction", "interactable",
    // "fillRect" and "handleRect" (node paths). A loaded or copied slider clamps its value and places
    // its rectangles in OnCreate.
    void Reflect(FieldVisitor& visitor) override;
    void OnCreate() override;

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void SetFromPointer(const PointerEventData& data);
    void UpdateVisuals();

    float _value = 0.0f;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    SliderDirection _direction = SliderDirection::LeftToRight;
    bool _interactable = true;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
};

} // namespace Engine
