#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace Engine {

class Canvas;
class RectTransform;

// Base of what an interface draws in its rectangle (images, texts). A graphic that is a raycast
// target, active and enabled takes pointer hits inside its rectangle for the event system.
class Graphic : public Component {
public:
    ColorRGBA Color() const { return _color; }
    void SetColor(ColorRGBA color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // The node's RectTransform (added when missing).
    RectTransform& GetRectTransform();
    // The nearest canvas at or above the node; null outside a canvas.
    Canvas* GetCanvas() const;

    // Designer fields: "color", "raycastTarget"; derived graphics add theirs after these.
    void Reflect(FieldVisitor& visitor) override;

    // Gives the node its RectTransform if it has none.
    void OnCreate() override;

private:
    ColorRGBA _color = ColorRGBA::White();
    bool _raycastTarget = true;
};

} // namespace Engine
