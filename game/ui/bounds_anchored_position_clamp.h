#pragma once

#include "engine/core/bounds.h"
#include "game/ui/anchored_position_clamp.h"

namespace Ui::Components {

// Keeps an element inside the screen less a padding: a point outside is pulled towards the centre along
// its own direction until it meets the box's edge, so an off-screen marker stays on the side it points to.
class BoundsAnchoredPositionClamp : public AnchoredPositionClamp {
public:
    // Screen pixels, taken off the screen's width and height.
    float padding = 0.0f;

    void Reflect(Engine::FieldVisitor& visitor) override;

    void Initialize(Engine::RectTransform& canvas) override;
    Engine::Vec3 Clamp(const Engine::RectTransform& element) const override;

    const Engine::Bounds& GetBounds() const { return _bounds; }

private:
    Engine::Bounds _bounds;
};

} // namespace Ui::Components
