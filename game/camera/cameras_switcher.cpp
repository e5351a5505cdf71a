/*
 * Changes the view by setting the active flag on the nodes of three cameras. Each switch writes
 * all three flags, so it works from any earlier state and can be repeated. Aiming the finish
 * camera is separate from showing it: LoadFinish sets the target, ToFinish makes the camera
 * active.
 */
#include "game/camera/cameras_switcher.h"

#include "engine/camera/virtual_camera.h"
#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"

#include <string_view>

namespace Cam::Scripts {

namespace {
void SetLive(const Engine::Ref<Engine::VirtualCamera>& camera, bool active, const Engine::Node& owner,
             std::string_view field) {
    if (Engine::VirtualCamera* virtualCamera = camera.Get()) {
        virtualCamera->GetNode().SetActive(active);
    } else {
        // A missing camera is logged and skipped, so the remaining flags of the switch are still
        // set.
        Engine::Log::Error(owner.Name() + ": CamerasSwitcher has no " + std::string(field));
    }
}
} // namespace

void CamerasSwitcher::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("menuCamera", menuCamera);
    visitor.Field("gameplayCamera", gameplayCamera);
    visitor.Field("finishCamera", finishCamera);
}

void CamerasSwitcher::ToMenu() {
    SetLive(gameplayCamera, false, GetNode(), "gameplayCamera");
    SetLive(finishCamera, false, GetNode(), "finishCamera");
    SetLive(menuCamera, true, GetNode(), "menuCamera");
}

void CamerasSwitcher::ToGame() {
    // The race camera goes on before the others go off, while the other two switches turn cameras
    // off first.
    SetLive(gameplayCamera, true, GetNode(), "gameplayCamera");
    SetLive(menuCamera, false, GetNode(), "menuCamera");
    SetLive(finishCamera, false, GetNode(), "finishCamera");
}

void CamerasSwitcher::ToFinish() {
    SetLive(gameplayCamera, false, GetNode(), "gameplayCamera");
    SetLive(menuCamera, false, GetNode(), "menuCamera");
    SetLive(finishCamera, true, GetNode(), "finishCamera");
}

void CamerasSwitcher::LoadFinish(Engine::Node* finishPoint) {
    if (Engine::VirtualCamera* camera = finishCamera.Get()) {
        // Follow and look-at get the same node; the active flags are not touched.
        camera->SetFollow(finishPoint);
        camera->SetLookAt(finishPoint);
    } else {
        Engine::Log::Error(GetNode().Name() + ": CamerasSwitcher has no finishCamera");
    }
}

} // namespace Cam::Scripts
