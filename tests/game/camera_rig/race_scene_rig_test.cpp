/*
 * Loads the race scene and checks how its camera rig is wired and how it moves. The scene load
 * creates the nodes and components, the test looks them up by type or path, and frames are then
 * run so that the follow code can react to a moved player. The screen size has to be in place
 * before the load, because the rig's starting position depends on it.
 */
#include "log_capture.h"
#include "math_print.h"
#include "shipped_content.h"
#include "test_scene.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/screen.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/node.h"
#include "game/camera/effects/camera_shake_launcher.h"
#include "game/camera/effects/camera_zoom_launcher.h"
#include "game/camera/follow/acceleration_translation.h"
#include "game/camera/follow/camera_follow.h"
#include "game/camera/rig/camera_controller.h"

#include <gtest/gtest.h>

namespace {

using namespace Packages::Cam::Scripts;
using Engine::Vec3;

class RaceSceneRig : public TestSupport::SceneTest {
protected:
    // 1920 / 1080 is about 1.7778, so the position expected below holds for this shape only;
    // another size would move the rig's start.
    RaceSceneRig() { Engine::Screen::SetSize(1080, 1920); }
    TestSupport::ShippedContent _content;
};

TEST_F(RaceSceneRig, TheRigFollowsThePlayerOnItsOwnCameraWhileTheBrainKeepsTheMainOne) {
    TestSupport::LogCapture log;
    ASSERT_TRUE(_content.assets.LoadScene("scenes/race.json", GetScene()))
        << (log.Errors().empty() ? "" : log.Errors()[0]);
    // The rig alone: the game flow is not composed here, so its state manager stays out of the frames.
    GetScene().Find("GameStates")->SetActive(false);
    auto* rig = GetScene().FindComponent<CameraController>();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(rig->Camera(), nullptr);
    ASSERT_TRUE(rig->toRaftTransition);
    auto* brain = GetScene().FindComponent<Engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(Engine::Camera::Main(), brain->OutputCamera()) << "the rig's camera is not the main one";
    EXPECT_EQ(rig->Camera()->GetNode().GetComponent<Engine::CameraBrain>(), nullptr);

    Engine::Node* player = GetScene().Find("Racers/Player");
    ASSERT_NE(player, nullptr);
    auto* follow = GetScene().FindComponent<CameraFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.Get(), player);
    // A 1080 x 1920 screen is at the wide end of the fit: the rig starts at the wide position.
    const Vec3 start = rig->Position();
    EXPECT_TRUE(TestSupport::Near(start, {0, 5.5f, -16}, 1e-3f));
    // The offset runs from the rig to the player, so the rig's place is the player's position
    // minus the offset.
    EXPECT_TRUE(TestSupport::Near(follow->offset, player->Position() - start, 1e-3f));

    player->SetPosition(player->Position() + Vec3(2, 0, 3)); // a step forward and across
    Frames(120);
    // The player moved by (2, 0, 3), but only the 3 along z reaches the rig.
    EXPECT_TRUE(TestSupport::Near(rig->Position(), start + Vec3(0, 0, 3), 1e-3f))
        << "caught up along the course, held on its own line and height";
    // The cast is unchecked, so the scene's translation pattern has to be an
    // AccelerationTranslation. A speed of 0 shows the rig has come to rest.
    EXPECT_FLOAT_EQ(static_cast<AccelerationTranslation*>(follow->translationPattern.Get())->Speed(), 0.0f);

    ASSERT_NE(GetScene().FindComponent<CameraShakeLauncher>(), nullptr);
    ASSERT_NE(GetScene().FindComponent<CameraZoomLauncher>(), nullptr);
    EXPECT_TRUE(GetScene().FindComponent<CameraShakeLauncher>()->shake);
    EXPECT_TRUE(GetScene().FindComponent<CameraZoomLauncher>()->zoom);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
}

} // namespace
