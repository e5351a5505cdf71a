/*
 * Settles a single height value when the rig initialises.
 */
#include "game/camera/transitions/camera_transition_controller.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"

namespace Packages::Cam::Scripts::Transitions {

void CameraTransitionController::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("offset", offset);
    visitor.Field("calculateOffset", calculateOffset);
}

void CameraTransitionController::Initialize(CameraController& /*controller*/) {
    if (calculateOffset) {
        // Replaces the authored offset with the world height of this component's node, not the
        // controller's node.
        offset = GetNode().Position().y;
    }
}

} // namespace Packages::Cam::Scripts::Transitions
