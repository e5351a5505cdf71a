#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"
#include "game/ui/main_camera_ref.h"

namespace Engine {
class CameraBrain;
}

namespace Ui::Components {

// Keeps an interface element on the screen point of something in the world. While enabled it runs on
// every camera update, after the camera has been placed for the frame, and moves `ui` to the main
// camera's screen point of the followed world position (x, y in pixels, z the depth in front of the
// camera). With no element, no camera or nothing to follow, the element stays where it is.
class SnapUiToWorld : public Engine::Component {
public:
    Engine::Ref<Engine::Node> ui;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Moves the element now; what the camera update does.
    void Snap();

protected:
    // The world position to follow, or false when there is none.
    virtual bool TryGetWorldPosition(Engine::Vec3& position) const = 0;

private:
    void OnCameraUpdated(Engine::CameraBrain& brain);

    MainCameraRef _camera;
};

} // namespace Ui::Components
