/*
 * Offers a light's designer fields to a visitor, with intensity and range declared no lower than
 * 0.
 */
#include "engine/render/light.h"

#include "engine/content/field_visitor.h"

namespace Engine {

void Light::Reflect(FieldVisitor& visitor) {
    visitor.Field("type", _type);
    visitor.Field("color", _color);
    visitor.Field("intensity", _intensity).Min(0.0f);
    visitor.Field("range", _range).Min(0.0f);
}

} // namespace Engine
