#pragma once

#include "engine/scene/component.h"

namespace Engine {

class RectTransform;

// A screen-space canvas: the root of an interface tree drawn over the view. A root canvas covers the
// screen: its node sits at the screen's centre in pixels, scaled by the scale factor (from a
// CanvasScaler on the same node, else 1), and its rectangle measures screen size / scale factor. So the
// world position of every element below is in screen pixels. It follows the screen size every frame in
// the UI phase. Canvases draw, and take pointer hits, by sorting order (higher on top); a canvas inside
// another is part of the outer one.
class Canvas : public Component {
public:
    float ScaleFactor() const { return _scaleFactor; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool IsRootCanvas() const;
    RectTransform& GetRectTransform();

    // Fits a root canvas to the screen and its scaler now.
    void Refresh();

    // Designer fields: "sortingOrder" (the scale factor comes from the screen and the scaler).
    void Reflect(FieldVisitor& visitor) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    float _scaleFactor = 1.0f;
    int _sortingOrder = 0;
};

} // namespace Engine
