/*
 * Computes a canvas's scale factor and has the canvas on the same node refit itself when a setter
 * changes the settings or the scaler is switched on or off. The canvas calls back into
 * ComputeScaleFactor during that refresh.
 */
#include "engine/ui/canvas_scaler.h"
#include "engine/content/field_visitor.h"
#include "engine/core/mathf.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"

#include <cmath>

namespace Engine {

void CanvasScaler::Reflect(FieldVisitor& visitor) {
    visitor.Field("uiScaleMode", _mode);
    visitor.Field("scaleFactor", _scaleFactor).Min(0.01f);
    visitor.Field("referenceResolution", _referenceResolution);
    visitor.Field("matchWidthOrHeight", _match).Range(0.0f, 1.0f);
}

namespace {

float Log2Ratio(float screen, float reference) {
    // Written as negated comparisons so that NaN is caught as well; a result of 0 stands for a
    // ratio of 1.
    if (!(screen > 0.0f) || !(reference > 0.0f)) {
        return 0.0f;
    }
    return std::log2(screen / reference);
}

} // namespace

void CanvasScaler::SetUiScaleMode(CanvasScaleMode mode) {
    _mode = mode;
    RefreshCanvas();
}

void CanvasScaler::SetScaleFactor(float factor) {
    // The lower bound keeps the factor above zero, since Canvas::Refresh divides the screen size
    // by it.
    _scaleFactor = std::isfinite(factor) ? Mathf::Max(factor, 0.01f) : 1.0f;
    RefreshCanvas();
}

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
    _referenceResolution = resolution;
    RefreshCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _match = std::isfinite(match) ? Mathf::Clamp01(match) : 0.0f;
    RefreshCanvas();
}

float CanvasScaler::ComputeScaleFactor(Vec2 screenSize) const {
    if (_mode == CanvasScaleMode::ConstantPixelSize) {
        return _scaleFactor;
    }
    const float logWidth = Log2Ratio(screenSize.x, _referenceResolution.x);
    const float logHeight = Log2Ratio(screenSize.y, _referenceResolution.y);
    // With reference 800 x 600, screen 1600 x 600 and match 0.5, the logs are 1 and 0, the blend
    // is 0.5 and the factor is about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, _match));
}

void CanvasScaler::RefreshCanvas() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (Canvas* canvas = GetNode().GetComponent<Canvas>()) {
        canvas->Refresh();
    }
}

void CanvasScaler::OnEnable() {
    RefreshCanvas();
}

void CanvasScaler::OnDisable() {
    // Skips RefreshCanvas, whose test of this scaler's own enabled state could suppress the call.
    // A canvas that is itself disabled is left alone.
    if (Canvas* canvas = GetNode().GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) {
        canvas->Refresh();
    }
}

} // namespace Engine
