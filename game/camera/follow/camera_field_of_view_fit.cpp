/*
 * Blends two authored world positions by the screen's shape and puts the rig there once, at
 * initialisation.
 */
#include "game/camera/follow/camera_field_of_view_fit.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "game/camera/follow/screen_fit.h"
#include "game/camera/rig/camera_controller.h"

namespace Packages::Cam::Scripts {

void CameraPerspectiveFit::SizeInfo::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("ratio", ratio);
    visitor.Field("position", position);
}

void CameraPerspectiveFit::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("tall", tall);
    visitor.Field("wide", wide);
}

void CameraPerspectiveFit::Initialize(CameraController& controller) {
    const float t = ScreenFitFraction(wide.ratio, tall.ratio);
    // From the controller's initialise list this runs before the placement is saved, so the
    // controller's Reset returns to the fitted position.
    controller.GetNode().SetPosition(wide.position + (tall.position - wide.position) * t);
}

} // namespace Packages::Cam::Scripts
