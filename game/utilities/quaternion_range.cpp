/*
 * Hands both rotations to a field visitor under their designer-facing names.
 */
#include "game/utilities/quaternion_range.h"

#include "engine/content/field_visitor.h"

namespace Others {

void QuaternionRange::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("min", min);
    visitor.Field("max", max);
}

} // namespace Others
