/*
 * Blends two authored orthographic sizes by the screen's shape and sets the result on the rig's
 * camera once, at initialisation.
 */
#include "game/camera/follow/camera_orthographic_fit.h"

#include "engine/camera/camera.h"
#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/camera/follow/screen_fit.h"
#include "game/camera/rig/camera_controller.h"

namespace Packages::Cam::Scripts {

void CameraOrthographicFit::SizeInfo::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("ratio", ratio);
    visitor.Field("size", size);
}

void CameraOrthographicFit::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("tall", tall);
    visitor.Field("wide", wide);
}

void CameraOrthographicFit::Initialize(CameraController& controller) {
    // The controller looks its camera up before it runs its initialise list, so an action there
    // can already read it.
    Engine::Camera* camera = controller.Camera();
    if (!camera) {
        Engine::Log::Error(controller.GetNode().Name() + ": CameraOrthographicFit needs a Camera on the rig");
        return;
    }
    const float t = ScreenFitFraction(wide.ratio, tall.ratio);
    // Sizes 5 (wide) and 7 (tall) with t at 0.5 give 6.
    camera->SetOrthographicSize(wide.size + (tall.size - wide.size) * t);
}

} // namespace Packages::Cam::Scripts
