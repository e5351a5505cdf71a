#pragma once

#include "game/ui/anchored_position_clamp.h"

namespace Ui::Components {

// Keeps an element within a circle round the canvas's centre; the radius scales with the canvas.
class RadiusAnchoredPositionClamp : public AnchoredPositionClamp {
public:
    // Canvas units at a scale of 1.
    float radius = 100.0f;

    void Reflect(Engine::FieldVisitor& visitor) override;

    void Initialize(Engine::RectTransform& canvas) override;
    Engine::Vec3 Clamp(const Engine::RectTransform& element) const override;

private:
    float _scale = 1.0f;
};

} // namespace Ui::Components
