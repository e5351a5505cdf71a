/*
 * Passes an image's settings to a visitor after those of its base, with limits declared for the
 * fill origin and amount, and clamps a fill amount set from code.
 */
#include "engine/ui/image.h"
#include "engine/content/field_visitor.h"
#include "engine/core/mathf.h"

#include <cmath>

namespace Engine {

void Image::Reflect(FieldVisitor& visitor) {
    Graphic::Reflect(visitor);
    visitor.Field("sprite", _sprite);
    visitor.Field("type", _type);
    visitor.Field("fillMethod", _fillMethod);
    visitor.Field("fillOrigin", _fillOrigin).Min(0);
    visitor.Field("fillAmount", _fillAmount).Range(0.0f, 1.0f);
    visitor.Field("preserveAspect", _preserveAspect);
}

void Image::SetFillAmount(float amount) {
    // NaN fails every ordered comparison, so it is caught before the clamp.
    _fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

} // namespace Engine
