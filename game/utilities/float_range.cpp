/*
 * Visits the two bounds by name and draws floats between them.
 */
#include "game/utilities/float_range.h"

#include "engine/content/field_visitor.h"
#include "engine/core/random.h"

namespace Others {

void FloatRange::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("min", min);
    visitor.Field("max", max);
}

float FloatRange::Random() const {
    // With float arguments max itself can be drawn, unlike in IntRange.
    return Engine::Random::Shared().Range(min, max);
}

} // namespace Others
