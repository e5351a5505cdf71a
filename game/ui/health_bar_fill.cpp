/*
 * Moves two image layers over the health cells. Fill tints the damage layer, sets the health layer
 * and records a clamped target; OnUpdate then moves the damage layer each frame until it gets
 * there and clears _isActive. SetFill writes both layers without touching the target or _isActive,
 * so a caller that wants the bar to stand still must also call Stop.
 */
#include "game/ui/health_bar_fill.h"

#include "engine/content/field_visitor.h"
#include "engine/core/mathf.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace Ui::Components {

void HealthBarFill::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("speed", speed).Min(0.0f);
    visitor.Field("cellWidth", cellWidth).Min(0.0f);
    visitor.Field("maskWidthPadding", maskWidthPadding);
    visitor.Field("defaultDamageColor", defaultDamageColor);
    visitor.Field("multipliedDamageColor", multipliedDamageColor);
    visitor.Field("healthFill", healthFill);
    visitor.Field("damageFill", damageFill);
    visitor.Field("bars", bars);
    visitor.Field("mask", mask);
}

void HealthBarFill::Fill(float value, bool multiplied) {
    if (Engine::Image* damage = damageFill.Get()) {
        damage->SetColor((multiplied ? multipliedDamageColor : defaultDamageColor).ToColor());
    }
    if (Engine::Image* health = healthFill.Get()) {
        health->SetFillAmount(value);
    }
    // Where an image can go, so the drain always arrives.
    _targetFillValue = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
    // The comparison above also sends NaN to 0, which std::min alone would let through.
    _isActive = true;
}

void HealthBarFill::OnUpdate() {
    if (!_isActive) {
        return;
    }
    Engine::Image* damage = damageFill.Get();
    // With no damage image there is nothing to move, and IsActive would otherwise stay true.
    if (!damage) {
        _isActive = false;
        return;
    }
    damage->SetFillAmount(Engine::Mathf::MoveTowards(damage->FillAmount(), _targetFillValue,
                                                     speed * Engine::Time::DeltaTime()));
    // Reads the amount back from the image, so arrival is judged by what it holds.
    if (damage->FillAmount() == _targetFillValue) {
        _isActive = false;
    }
}

void HealthBarFill::SetWidth(int cells) {
    // With a cellWidth of 40, a padding of 4 and 5 cells, the bars become 204 wide and the mask
    // 200.
    const float width = cellWidth * static_cast<float>(cells) + maskWidthPadding;
    for (const Engine::Ref<Engine::RectTransform>& bar : bars) {
        if (Engine::RectTransform* rect = bar.Get()) {
            rect->SetSizeWithCurrentAnchors(0, width);
        }
    }
    if (Engine::RectTransform* rect = mask.Get()) {
        rect->SetSizeWithCurrentAnchors(0, width - maskWidthPadding);
    }
}

void HealthBarFill::SetFill(float value) {
    if (Engine::Image* health = healthFill.Get()) {
        health->SetFillAmount(value);
    }
    if (Engine::Image* damage = damageFill.Get()) {
        damage->SetFillAmount(value);
    }
}

} // namespace Ui::Components
