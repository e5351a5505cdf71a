#include "game/utilities/vector3_range.h"

#include "engine/content/field_visitor.h"
#include "engine/core/random.h"

namespace Others {

void Vector3Range::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("min", min);
    visitor.Field("max", max);
}

Engine::Vec3 Vector3Range::Random() const {
    Engine::Random& random = Engine::Random::Shared();
    // Separate statements: seeded runs depend on the order x, y, z.
    const float x = random.Range(min.x, max.x);
    const float y = random.Range(min.y, max.y);
    const float z = random.Range(min.z, max.z);
    return {x, y, z};
}

} // namespace Others
