/*
 * Moves a screen element to a world position that a derived class supplies. Enabling subscribes to
 * the camera update, each update calls Snap, and disabling unsubscribes.
 */
#include "game/ui/snap_ui_to_world.h"

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"

namespace Ui::Components {

void SnapUiToWorld::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("ui", ui);
}

void SnapUiToWorld::OnCreate() {
    _camera.Get();
}

void SnapUiToWorld::OnEnable() {
    Engine::CameraBrain::CameraUpdated.Add(this, &SnapUiToWorld::OnCameraUpdated);
}

void SnapUiToWorld::OnDisable() {
    // Must name the same object and method as the Add in OnEnable, or the handler would stay
    // subscribed.
    Engine::CameraBrain::CameraUpdated.Remove(this, &SnapUiToWorld::OnCameraUpdated);
}

void SnapUiToWorld::OnCameraUpdated(Engine::CameraBrain& /*brain*/) {
    Snap();
}

void SnapUiToWorld::Snap() {
    Engine::Node* element = ui.Get();
    Engine::Camera* camera = _camera.Get();
    Engine::Vec3 world;
    // The derived class is asked last, and `world` is read only after it has returned true.
    if (element && camera && TryGetWorldPosition(world)) {
        element->SetPosition(camera->WorldToScreenPoint(world));
    }
}

} // namespace Ui::Components
