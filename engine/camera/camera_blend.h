#pragma once

#include "engine/content/enum_names.h"

#include <string>

namespace Engine {

class FieldVisitor;

// The curve of a blend between two live virtual cameras.
enum class CameraBlendStyle {
    Cut,       // jump at once
    Linear,    // constant speed
    EaseIn,    // starts slowly (t squared)
    EaseOut,   // ends slowly
    EaseInOut, // starts and ends slowly (smoothstep)
};
ENGINE_ENUM_NAMES(CameraBlendStyle, Cut, Linear, EaseIn, EaseOut, EaseInOut)

// How the brain goes from one live camera to the next: a style and a duration in seconds. A duration of
// zero or less is a cut.
struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;

    bool IsCut() const { return style == CameraBlendStyle::Cut || !(time > 0.0f); }
    // The eased weight of the new camera at the fraction t (clamped to [0, 1]) of the blend.
    float Evaluate(float t) const;
    void Reflect(FieldVisitor& visitor);
};

// A blend for one pair of cameras, named by their nodes; CameraBrain::AnyCamera matches every camera.
struct CustomCameraBlend {
    std::string from;
    std::string to;
    CameraBlendDefinition blend;
    void Reflect(FieldVisitor& visitor);
};

} // namespace Engine
