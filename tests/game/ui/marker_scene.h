#pragma once
// The markers' scene: the shipped trees, channel and race canvas (with its health bar and target circle)
// under a main camera at z = -10 looking along +z, which raises the camera update every frame.

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/screen.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/node.h"
#include "game/obstacles/tree_level.h"
#include "game/ui/health_cells_bar.h"
#include "game/ui/obstacle_health_bar_presenter.h"
#include "game/ui/target_circle.h"

namespace MarkerTests {

class MarkerScene : public ObstacleTests::TreeScene {
protected:
    MarkerScene() {
        Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
        cameraNode = GetScene().CreateNode("Main Camera");
        cameraNode->SetTag("MainCamera");
        cameraNode->SetPosition({0, 2, -10});
        camera = cameraNode->AddComponent<Engine::Camera>();
        cameraNode->AddComponent<Engine::CameraBrain>();
    }
    ~MarkerScene() override {
        Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
    }

    // The race canvas from content; its markers found by their paths.
    void LoadCanvas() {
        canvas = assets.Instantiate("prefabs/ui/race_canvas.json", GetScene());
        ASSERT_NE(canvas, nullptr);
        Engine::Node* barNode = canvas->Find("WorldMarkers/SelectedTreeHealthBar/HealthCellsBar");
        Engine::Node* circleNode = canvas->Find("WorldMarkers/TargetCircle");
        ASSERT_NE(barNode, nullptr);
        ASSERT_NE(circleNode, nullptr);
        bar = barNode->GetComponent<Ui::Components::HealthCellsBar>();
        circle = circleNode->GetComponent<Ui::Components::TargetCircle>();
        presenter = canvas->Find("WorldMarkers/SelectedTreeHealthBar")
                        ->GetComponent<Ui::Components::ObstacleHealthBarPresenter>();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(circle, nullptr);
        ASSERT_NE(presenter, nullptr);
    }

    Engine::Vec3 ScreenPoint(const Engine::Node& node) const {
        return camera->WorldToScreenPoint(node.Position());
    }

    Engine::Node* cameraNode = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Node* canvas = nullptr;
    Ui::Components::HealthCellsBar* bar = nullptr;
    Ui::Components::TargetCircle* circle = nullptr;
    Ui::Components::ObstacleHealthBarPresenter* presenter = nullptr;
};

} // namespace MarkerTests
