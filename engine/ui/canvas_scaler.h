#pragma once

#include "engine/content/enum_names.h"
#include "engine/core/vector2.h"
#include "engine/scene/component.h"

namespace Engine {

enum class CanvasScaleMode {
    ConstantPixelSize,   // the scale factor as set
    ScaleWithScreenSize, // the screen measured against a reference resolution
};
ENGINE_ENUM_NAMES(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize)

// Decides the scale factor of the canvas on its node. With ScaleWithScreenSize the factor blends, in
// log space, the width ratio (match 0) and the height ratio (match 1) of the screen to the reference
// resolution: 2^lerp(log2(w / refW), log2(h / refH), match).
class CanvasScaler : public Component {
public:
    CanvasScaleMode UiScaleMode() const { return _mode; }
    void SetUiScaleMode(CanvasScaleMode mode);
    float ScaleFactor() const { return _scaleFactor; }
    // At least 0.01.
    void SetScaleFactor(float factor);
    Vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vec2 resolution);
    float MatchWidthOrHeight() const { return _match; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float match);

    // The factor for a screen of this size. A reference side or screen side of zero or less counts as
    // a ratio of 1.
    float ComputeScaleFactor(Vec2 screenSize) const;

    // Designer fields: "uiScaleMode", "scaleFactor", "referenceResolution", "matchWidthOrHeight" (0..1).
    void Reflect(FieldVisitor& visitor) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshCanvas();

    CanvasScaleMode _mode = CanvasScaleMode::ConstantPixelSize;
    float _scaleFactor = 1.0f;
    Vec2 _referenceResolution{800.0f, 600.0f};
    float _match = 0.0f;
};

} // namespace Engine
