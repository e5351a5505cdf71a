/*
 * Checks that CamerasSwitcher leaves one of its three virtual cameras switched on and that the
 * camera brain then treats that one as live. Switching works through node activity: ToMenu, ToGame
 * and ToFinish turn the camera nodes on or off, and the tests run a frame before asking the brain.
 * The finish camera's target is supplied separately through LoadFinish, since it belongs to the
 * level.
 */
#include "log_capture.h"
#include "test_scene.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "game/camera/cameras_switcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Cam::Scripts::CamerasSwitcher;

class CameraSwitching : public TestSupport::SceneTest {
protected:
    CameraSwitching() {
        Engine::Node* main = GetScene().CreateNode("Main Camera");
        main->SetTag(std::string(Engine::Camera::MainCameraTag));
        main->AddComponent<Engine::Camera>();
        brain = main->AddComponent<Engine::CameraBrain>();
        switcher = GetScene().CreateNode("Switcher")->AddComponent<CamerasSwitcher>();
        // All three start active, as a designer might leave them; the first switch sorts them out.
        switcher->menuCamera = MakeCamera("MenuCamera");
        switcher->gameplayCamera = MakeCamera("GameplayCamera");
        switcher->finishCamera = MakeCamera("FinishCamera");
    }

    // The node's name doubles as the camera's identity when the live one is checked.
    Engine::VirtualCamera* MakeCamera(const std::string& name) {
        return GetScene().CreateNode(name)->AddComponent<Engine::VirtualCamera>();
    }

    // Which of menu, race and finish camera nodes are active, as "MGF" letters ("-" for inactive).
    std::string Active() const {
        std::string flags;
        flags += switcher->menuCamera->GetNode().ActiveSelf() ? 'M' : '-';
        flags += switcher->gameplayCamera->GetNode().ActiveSelf() ? 'G' : '-';
        flags += switcher->finishCamera->GetNode().ActiveSelf() ? 'F' : '-';
        return flags;
    }

    Engine::CameraBrain* brain;
    CamerasSwitcher* switcher;
};

TEST_F(CameraSwitching, EverySequenceOfSwitchesLeavesExactlyTheLastOnesCameraLive) {
    struct Case {
        const char* calls; // M: ToMenu, G: ToGame, F: ToFinish, one frame after each
        const char* active;
        const char* live;
    };
    const Case cases[] = {
        {"M", "M--", "MenuCamera"},
        {"MGG", "-G-", "GameplayCamera"}, // the start transition and the leaving transition state both switch
        {"MF", "--F", "FinishCamera"},
        {"MGFM", "M--", "MenuCamera"}, // a whole race and back
    };
    // The fixture is not rebuilt between rows, so a sequence starts from where the previous one
    // ended: the first from three active cameras, "MGG" from the menu, "MF" from the race.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        for (const char* call = c.calls; *call; ++call) {
            switch (*call) {
            case 'M':
                switcher->ToMenu();
                break;
            case 'G':
                switcher->ToGame();
                break;
            case 'F':
                switcher->ToFinish();
                break;
            }
            Frame();
        }
        EXPECT_EQ(Active(), c.active);
        // Stops the test before the next line would dereference a null camera.
        ASSERT_NE(brain->ActiveVirtualCamera(), nullptr);
        EXPECT_EQ(brain->ActiveVirtualCamera()->GetNode().Name(), c.live);
    }
}

TEST_F(CameraSwitching, TheFinishCameraFollowsAndLooksAtTheLastLevelsPoint) {
    Engine::Node* first = GetScene().CreateNode("FirstFinish");
    Engine::Node* second = GetScene().CreateNode("SecondFinish");
    switcher->LoadFinish(first);
    // The second call must replace the first, as a new level brings its own finish point.
    switcher->LoadFinish(second);
    EXPECT_EQ(switcher->finishCamera->Follow(), second);
    EXPECT_EQ(switcher->finishCamera->LookAt(), second);
    EXPECT_EQ(switcher->menuCamera->Follow(), nullptr);
}

TEST_F(CameraSwitching, AMissingCameraIsReportedAndTheOthersStillSwitch) {
    switcher->finishCamera = nullptr;
    TestSupport::LogCapture log;
    switcher->ToGame();
    switcher->LoadFinish(nullptr);
    // One error from each call: ToGame has to reach the finish camera to switch it off, and
    // LoadFinish has to aim it.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Switcher: CamerasSwitcher has no finishCamera",
                                                      "Switcher: CamerasSwitcher has no finishCamera"}));
    // The nodes are read directly because Active() dereferences finishCamera, which is null here.
    // No frame has run, so ToGame changes the nodes itself.
    EXPECT_TRUE(switcher->gameplayCamera->GetNode().ActiveSelf());
    EXPECT_FALSE(switcher->menuCamera->GetNode().ActiveSelf());
}

} // namespace
