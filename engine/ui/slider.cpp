/*
 * Keeps a number within two bounds and mirrors it in the anchors of a fill and a handle rectangle.
 * Value changes from code, from new bounds and from the pointer all end in Set, which clamps,
 * stores, places the rectangles and then raises the event if asked. Direction and rectangle
 * setters leave the value alone and only place the rectangles again. Pointer input takes the
 * longest path: screen position, local point, fraction along the axis, value between the bounds,
 * Set.
 */
#include "engine/ui/slider.h"
#include "engine/content/field_visitor.h"
#include "engine/core/mathf.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace Engine {

void Slider::Reflect(FieldVisitor& visitor) {
    visitor.Field("value", _value);
    visitor.Field("minValue", _minValue);
    visitor.Field("maxValue", _maxValue);
    visitor.Field("wholeNumbers", _wholeNumbers);
    visitor.Field("direction", _direction);
    visitor.Field("interactable", _interactable);
    visitor.Field("fillRect", _fillRect);
    visitor.Field("handleRect", _handleRect);
}

void Slider::OnCreate() {
    Set(_value, false);
}

namespace {

bool Reversed(SliderDirection direction) {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

int Axis(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

// Returns a reference, so callers can overwrite one component of an anchor and leave the other as
// it was.
float& AxisValue(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

float Slider::Clamp(float value) const {
    // Only clamping orders the bounds. The Lerp calls take them as given, so with minValue 10 and
    // maxValue 0 the fraction 0 still means 10.
    const float low = Mathf::Min(_minValue, _maxValue);
    const float high = Mathf::Max(_minValue, _maxValue);
    value = Mathf::Clamp(value, low, high);
    return _wholeNumbers ? Mathf::Round(value) : value;
}

void Slider::Set(float value, bool notify) {
    // NaN compares unequal even to itself, so the unchanged check below could not recognise it.
    if (std::isnan(value)) {
        return;
    }
    const float clamped = Clamp(value);
    if (clamped == _value) {
        // The rectangles may be stale though the value is not: 5 in 0..10 sits at 0.5, and at 0.25
        // once maxValue becomes 20.
        UpdateVisuals();
        return;
    }
    _value = clamped;
    UpdateVisuals();
    if (notify) {
        // Raised last, so listeners find the new value stored and the rectangles already placed.
        OnValueChanged.Raise(_value);
    }
}

float Slider::NormalizedValue() const {
    return Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(Mathf::Lerp(_minValue, _maxValue, normalized));
}

void Slider::SetMinValue(float minValue) {
    _minValue = minValue;
    Set(_value, true);
}

void Slider::SetMaxValue(float maxValue) {
    _maxValue = maxValue;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    _wholeNumbers = wholeNumbers;
    Set(_value, true);
}

void Slider::SetDirection(SliderDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Axis(_direction);
    const float normalized = NormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        Vec2 anchorMin = Vec2::Zero();
        Vec2 anchorMax = Vec2::One();
        if (Reversed(_direction)) {
            // Reversed directions grow from the far end: at 0.25 the fill spans 0.75 to 1,
            // otherwise 0 to 0.25.
            AxisValue(anchorMin, axis) = 1.0f - normalized;
        } else {
            AxisValue(anchorMax, axis) = normalized;
        }
        fill->Place(anchorMin, anchorMax, fill->AnchoredPosition(), fill->SizeDelta());
    }
    if (RectTransform* handle = _handleRect.Get()) {
        // Starts from the handle's own anchors to preserve its cross-axis placement, whereas the
        // fill is always stretched over the whole cross axis.
        Vec2 anchorMin = handle->AnchorMin();
        Vec2 anchorMax = handle->AnchorMax();
        const float at = Reversed(_direction) ? 1.0f - normalized : normalized;
        AxisValue(anchorMin, axis) = at;
        AxisValue(anchorMax, axis) = at;
        handle->Place(anchorMin, anchorMax, handle->AnchoredPosition(), handle->SizeDelta());
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    if (!_interactable || !CanvasGroup::AllowsInteraction(GetNode())) {
        return;
    }
    const RectTransform& rect = RectTransform::Of(GetNode());
    const Rect area = rect.GetRect();
    Vec2 local = rect.ScreenPointToLocalPoint(data.position);
    const int axis = Axis(_direction);
    const float start = axis == 0 ? area.XMin() : area.YMin();
    const float length = axis == 0 ? area.width : area.height;
    // Negated so that a NaN length is refused along with zero and negative ones, before the
    // division.
    if (!(length > 0.0f)) {
        return;
    }
    // The local start need not be zero: with start -100 and length 200, a point at 50 gives 0.75,
    // or 0.25 when reversed. Clamping pins a drag past either end to that end.
    float normalized = Mathf::Clamp01((AxisValue(local, axis) - start) / length);
    if (Reversed(_direction)) {
        normalized = 1.0f - normalized;
    }
    SetNormalizedValue(normalized);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    SetFromPointer(data);
}

void Slider::OnDrag(const PointerEventData& data) {
    SetFromPointer(data);
}

} // namespace Engine
