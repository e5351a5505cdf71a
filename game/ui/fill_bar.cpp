/*
 * Eases an image's fill towards a target. UpdateFill sets the target and raises _isActive,
 * OnUpdate steps the fill and lowers the flag on arrival, and Reset puts fill and target at
 * range.min. The current amount lives in the image itself, so each step starts from what is shown.
 */
#include "game/ui/fill_bar.h"

#include "engine/content/field_visitor.h"
#include "engine/core/mathf.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/utilities/range.h"

namespace Ui::Components {

void FillBar::OnCreate() {
    // FillPosition and FillSize read these cached rectangles and return zeros until they are set.
    _rectTransform = GetNode().GetComponent<Engine::RectTransform>();
    if (Engine::Image* image = fill.Get()) {
        _fillRectTransform = image->GetNode().GetComponent<Engine::RectTransform>();
    }
    Reset();
}

float FillBar::FillPosition() const {
    const Engine::RectTransform* own = _rectTransform.Get();
    const Engine::RectTransform* filled = _fillRectTransform.Get();
    if (!own || !filled) {
        return 0.0f;
    }
    const float width = filled->Size().x;
    // Left edge plus the filled share, with the rectangle centred on its anchored position: x 100,
    // width 200 and fill 0.25 give 100 - 100 + 50 = 50.
    return own->AnchoredPosition().x - 0.5f * width + width * FillAmount();
}

Engine::Vec2 FillBar::FillSize() const {
    const Engine::RectTransform* filled = _fillRectTransform.Get();
    return filled ? filled->Size() : Engine::Vec2{0.0f, 0.0f};
}

float FillBar::FillAmount() const {
    const Engine::Image* image = fill.Get();
    return image ? image->FillAmount() : range.min;
}

void FillBar::UpdateFill(float value) {
    // With a range of 0.2 to 0.8, a value of 0.25 gives a target of 0.35.
    _targetFillValue = Others::Range::Lerp(range, value);
    _isActive = true;
}

void FillBar::Reset() {
    _targetFillValue = range.min;
    SetFillAmount(range.min);
    _isActive = false;
}

void FillBar::OnUpdate() {
    if (!_isActive) {
        return;
    }
    const float amount =
        Engine::Mathf::MoveTowards(FillAmount(), _targetFillValue, fillSpeed * Engine::Time::DeltaTime());
    SetFillAmount(amount);
    // MoveTowards returns the target itself when the step covers the rest, so an exact comparison
    // works.
    if (amount == _targetFillValue) {
        _isActive = false;
    }
}

void FillBar::SetFillAmount(float amount) {
    if (Engine::Image* image = fill.Get()) {
        image->SetFillAmount(amount);
    }
}

void FillBar::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("fillSpeed", fillSpeed);
    visitor.Field("range", range);
    visitor.Field("fill", fill);
}

} // namespace Ui::Components
