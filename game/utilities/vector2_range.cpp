#include "game/utilities/vector2_range.h"

#include "engine/content/field_visitor.h"
#include "engine/core/random.h"

namespace Others {

void Vector2Range::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("min", min);
    visitor.Field("max", max);
}

Engine::Vec2 Vector2Range::Random() const {
    Engine::Random& random = Engine::Random::Shared();
    // Separate statements: seeded runs depend on x being drawn before y.
    const float x = random.Range(min.x, max.x);
    const float y = random.Range(min.y, max.y);
    return {x, y};
}

} // namespace Others
