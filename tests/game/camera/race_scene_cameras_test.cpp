/*
 * Loads the shipped race scene and a shipped level, then switches from menu to race to finish and
 * checks which virtual camera is live after each step. The level's own finish point is handed to
 * the switcher first, so at the end the main camera must have blended to a view with that point at
 * the centre of the canvas. An error logged along the way fails the test.
 */
#include "log_capture.h"
#include "race_composition.h"
#include "shipped_content.h"
#include "test_scene.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/screen.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/prefab.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/camera_extension.h"
#include "game/camera/cameras_switcher.h"
#include "game/level/level_creator.h"
#include "game/level/level_info.h"

#include <gtest/gtest.h>

#include "game/levels/saved_store.h"

#include <string>

namespace {

using Cam::Scripts::CamerasSwitcher;

class RaceSceneCameras : public TestSupport::SceneTest {
protected:
    RaceSceneCameras() { Engine::Screen::SetSize(1080, 1920); }
    TestSupport::ShippedContent _content;
    // Refers into _content, so it has to be declared after it.
    Engine::AssetDatabase& _assets = _content.assets;
    // The composed game saves the player's switches at start-up.
    LevelsTest::SavedStore _saved;
};

TEST_F(RaceSceneCameras, TheShippedCamerasSwitchFromMenuToRaceToTheLevelsFinish) {
    // Opened before loading so that errors from the scene, the composition and the level are
    // caught too.
    TestSupport::LogCapture log;
    ASSERT_TRUE(_assets.LoadScene("scenes/race.json", GetScene()))
        << (log.Errors().empty() ? "" : log.Errors()[0]);
    // Wired as the game wires it, so the state manager's start finds its states.
    TestSupport::RaceComposition composition;
    ASSERT_TRUE(composition.Install(GetScene()));
    auto* switcher = GetScene().FindComponent<CamerasSwitcher>();
    ASSERT_NE(switcher, nullptr);
    ASSERT_TRUE(switcher->menuCamera && switcher->gameplayCamera && switcher->finishCamera);
    auto* brain = GetScene().FindComponent<Engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    ASSERT_EQ(Engine::Camera::Main(), brain->OutputCamera());

    Engine::Prefab* forest = _assets.LoadPrefab("levels/forest_01.json");
    ASSERT_NE(forest, nullptr);
    Level::LevelCreator creator(GetScene());
    Level::LevelInfo* level = creator.Create(forest->RootComponent<Level::LevelInfo>());
    ASSERT_NE(level, nullptr);
    // The point comes from the created level, not from the prefab it was made from.
    switcher->LoadFinish(level->CameraFinishPoint());

    switcher->ToMenu();
    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), switcher->menuCamera.Get());
    switcher->ToGame();
    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), switcher->gameplayCamera.Get());
    switcher->ToFinish();
    // The live camera changes within one frame, but the main camera's own view arrives when the
    // blend ends, and the centre check below depends on that view.
    Frames(200); // past the blend
    EXPECT_EQ(brain->ActiveVirtualCamera(), switcher->finishCamera.Get());
    EXPECT_FALSE(brain->IsBlending());

    // The finish camera frames the level's finish point: it shows at the centre of the canvas.
    auto* canvas = GetScene().FindComponent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const Engine::Vec2 onCanvas = Cam::Scripts::CameraExtension::WorldToCanvasPosition(
        *Engine::Camera::Main(), canvas->GetRectTransform(), level->CameraFinishPoint()->Position());
    EXPECT_NEAR(onCanvas.x, 0.0f, 1.0f);
    EXPECT_NEAR(onCanvas.y, 0.0f, 1.0f);
    EXPECT_EQ(canvas->GetRectTransform().Size(), Engine::Vec2(1080, 1920));
    // The message is evaluated only on failure, when there is a first error to index.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
}

} // namespace
