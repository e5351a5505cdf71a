/*
 * Visits two int bounds by name and draws between them.
 */
#include "game/utilities/int_range.h"

#include "engine/content/field_visitor.h"
#include "engine/core/random.h"

namespace Others {

void IntRange::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("min", min);
    visitor.Field("max", max);
}

int IntRange::Random() const {
    // Bounds 0 and 3 give 0, 1 or 2.
    return Engine::Random::Shared().Range(min, max);
}

} // namespace Others
