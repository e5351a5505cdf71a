#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/scene/component.h"
#include "game/utilities/float_range.h"

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

namespace Ui::Components {

// A fill image that eases towards its target: each frame the shown fill amount moves by at most
// fillSpeed × frame time (scaled, so slow motion slows it and a time scale of 0 freezes it) and stops
// exactly on the target. Progress 0 and 1 map onto `range`, so the fill never leaves it.
class FillBar : public Engine::Component {
public:
    // Fill-amount units per second.
    float fillSpeed = 1.0f;
    // The fill amounts at progress 0 and 1.
    Others::FloatRange range{0.0f, 1.0f};
    Engine::Ref<Engine::Image> fill;

    // The x, in the bar's parent space, of the end of the visible fill.
    float FillPosition() const;
    Engine::Vec2 FillSize() const;
    float FillAmount() const;
    bool IsActive() const { return _isActive; }

    // New target: progress `value` (clamped to 0..1) within `range`; easing starts.
    void UpdateFill(float value);
    // Fill and target to the start of the range at once; easing stops.
    virtual void Reset();

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;
    void OnUpdate() override;

private:
    void SetFillAmount(float amount);

    Engine::Ref<Engine::RectTransform> _fillRectTransform;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    bool _isActive = false;
    float _targetFillValue = 0.0f;
};

} // namespace Ui::Components
