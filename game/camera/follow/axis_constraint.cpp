/*
 * Mixes two points axis by axis, so a follow goal can be held on chosen axes.
 */
#include "game/camera/follow/axis_constraint.h"

#include "engine/content/field_visitor.h"

namespace Packages::Cam::Scripts {

void AxisConstraint::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("freezeX", freezeX);
    visitor.Field("freezeY", freezeY);
    visitor.Field("freezeZ", freezeZ);
}

Engine::Vec3 AxisConstraint::Use(Engine::Vec3 initial, Engine::Vec3 target) const {
    // With only freezeY set, initial (1, 2, 3) and target (4, 5, 6) give (4, 2, 6).
    return {freezeX ? initial.x : target.x, freezeY ? initial.y : target.y, freezeZ ? initial.z : target.z};
}

} // namespace Packages::Cam::Scripts
