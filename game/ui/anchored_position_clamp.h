#pragma once

#include "engine/core/vector3.h"
#include "engine/scene/component.h"

namespace Engine {
class RectTransform;
}

namespace Ui::Components {

// Keeps an element that follows something in the world within an allowed area of its canvas. Initialize
// once with the canvas's rectangle, then Clamp answers where an element may stand.
class AnchoredPositionClamp : public Engine::Component {
public:
    virtual void Initialize(Engine::RectTransform& canvas) = 0;
    // The element's anchored position limited to the allowed area, as (x, y, 0).
    virtual Engine::Vec3 Clamp(const Engine::RectTransform& element) const = 0;
};

} // namespace Ui::Components
