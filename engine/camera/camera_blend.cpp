/*
 * Maps the elapsed fraction of a blend to the weight of the new camera, and names the blend fields
 * for the visitor.
 */
#include "engine/camera/camera_blend.h"

#include "engine/content/field_visitor.h"
#include "engine/core/mathf.h"

namespace Engine {

void CameraBlendDefinition::Reflect(FieldVisitor& visitor) {
    visitor.Field("style", style);
    visitor.Field("time", time).Min(0.0f);
}

void CustomCameraBlend::Reflect(FieldVisitor& visitor) {
    visitor.Field("from", from);
    visitor.Field("to", to);
    visitor.Field("blend", blend);
}

float CameraBlendDefinition::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    switch (style) {
    case CameraBlendStyle::Cut:
        return 1.0f;
    case CameraBlendStyle::Linear:
        return t;
    case CameraBlendStyle::EaseIn:
        return t * t;
    case CameraBlendStyle::EaseOut:
        // At t = 0.25 this gives 1 - 0.75 * 0.75 = 0.4375, where EaseIn gives 0.0625.
        return 1.0f - (1.0f - t) * (1.0f - t);
    case CameraBlendStyle::EaseInOut:
        return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

} // namespace Engine
