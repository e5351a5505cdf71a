/*
 * Feeds the inherited Snap with a node's position, read anew on each call so that a moving node is
 * followed.
 */
#include "game/ui/snap_ui_to_world_point.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"

namespace Ui::Components {

void SnapUiToWorldPoint::Reflect(Engine::FieldVisitor& visitor) {
    SnapUiToWorld::Reflect(visitor);
    visitor.Field("snapPoint", snapPoint);
}

bool SnapUiToWorldPoint::TryGetWorldPosition(Engine::Vec3& position) const {
    const Engine::Node* point = snapPoint.Get();
    if (!point) {
        // Makes Snap skip the move, leaving `position` untouched.
        return false;
    }
    position = point->Position();
    return true;
}

} // namespace Ui::Components
