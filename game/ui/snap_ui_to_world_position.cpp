/*
 * Feeds the inherited Snap with a stored position; it returns true on every call, so only a
 * missing element or camera stops the move.
 */
#include "game/ui/snap_ui_to_world_position.h"

#include "engine/content/field_visitor.h"

namespace Ui::Components {

void SnapUiToWorldPosition::Reflect(Engine::FieldVisitor& visitor) {
    SnapUiToWorld::Reflect(visitor);
    visitor.Field("snapPosition", snapPosition);
}

bool SnapUiToWorldPosition::TryGetWorldPosition(Engine::Vec3& position) const {
    position = snapPosition;
    return true;
}

} // namespace Ui::Components
