/*
 * Checks the camera effects: tweened shakes and zooms started through launchers, and a shake run
 * as a routine. A launcher replaces its running effect when Run is called again, starting from
 * wherever the node has got to, and its Reset returns the node to a zero local position. The
 * routine shake instead lets runs overlap, and a run puts the node back where that run found it.
 * Frames advance 0.02 s each, which the frame counts are chosen around.
 */
#include "math_print.h"
#include "test_scene.h"

#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "game/camera/effects/camera_shake_launcher.h"
#include "game/camera/effects/camera_zoom_launcher.h"
#include "game/camera/effects/shake_coroutine.h"
#include "game/camera/effects/shake_tween.h"
#include "game/camera/effects/zoom_tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace Packages::Cam::Scripts;
using Engine::Vec3;
using TestSupport::Near;

class CameraEffectsTest : public TestSupport::SceneTest {
protected:
    CameraEffectsTest() {
        _camera = GetScene().CreateNode("Camera");
        _camera->SetPosition({0, 5, -10});
        _effect = GetScene().CreateNode("Effect", _camera);
        _shake->shakeDuration = 0.5f;
        _shake->shakeStrength = 1.0f;
        _shake->shakeVibrato = 20;
    }

    Engine::Node* _camera;
    Engine::Node* _effect;
    // Owned by the fixture; the launchers are given a plain pointer to it.
    std::shared_ptr<ShakeTween> _shake = std::make_shared<ShakeTween>();
};

TEST_F(CameraEffectsTest, ACompletedShakeEndsAtTheWorldPositionItStartedFrom) {
    // An offset from zero shows that the shake returns to its start rather than to the local
    // origin.
    _effect->SetLocalPosition({0.5f, 0, 0});
    auto* launcher = _effect->AddComponent<CameraShakeLauncher>();
    launcher->shake = _shake.get();
    Engine::Tween shake = launcher->Run();
    Frames(10);
    EXPECT_FALSE(Near(_effect->Position(), {0.5f, 5, -10}, 1e-3f)) << "shaking";
    // 30 frames in total make 0.6 s, past the 0.5 s shake.
    Frames(20);
    EXPECT_FALSE(shake.IsActive());
    EXPECT_EQ(_effect->Position(), Vec3(0.5f, 5, -10));
}

TEST_F(CameraEffectsTest, ASecondShakeKillsTheFirstWhereItIsAndEndsThere) {
    auto* launcher = _effect->AddComponent<CameraShakeLauncher>();
    launcher->shake = _shake.get();
    Engine::Tween first = launcher->Run();
    Frames(5);
    const Vec3 displaced = _effect->Position();
    // Had the node not moved, ending at displaced could not be told from ending at the first
    // shake's start.
    ASSERT_FALSE(Near(displaced, {0, 5, -10}, 1e-3f));
    Engine::Tween second = launcher->Run();
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(_effect->Position(), displaced) << "killed, not completed: no way back to its start";
    Frames(30);
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(Near(_effect->Position(), displaced, 1e-5f)) << "the second shake returns to where it began";
    // The finished shake leaves the leftover offset in place; Reset is what clears it.
    launcher->Reset();
    EXPECT_EQ(_effect->LocalPosition(), Vec3(0, 0, 0));
}

TEST_F(CameraEffectsTest, ResetStopsAShakeAndPutsTheNodeAtRest) {
    auto* launcher = _effect->AddComponent<CameraShakeLauncher>();
    launcher->shake = _shake.get();
    Engine::Tween shake = launcher->Run();
    Frames(5);
    launcher->Reset();
    EXPECT_FALSE(shake.IsActive());
    // Further frames show that the stopped shake no longer moves the node.
    Frames(5);
    EXPECT_EQ(_effect->LocalPosition(), Vec3(0, 0, 0));
}

TEST_F(CameraEffectsTest, ZoomLauncherPullsBackAlongTheViewAndResets) {
    _camera->SetRotation(Engine::Quat::Euler(0, 90, 0)); // looking along +x
    auto zoom = std::make_shared<ZoomTween>();
    zoom->duration = 0.2f;
    zoom->additionalDistance = 3.0f;
    auto* launcher = _effect->AddComponent<CameraZoomLauncher>();
    launcher->zoom = zoom.get();
    Engine::Tween first = launcher->Run();
    Frames(3);
    const Vec3 interrupted = _effect->LocalPosition();
    // Part way through, so that the second pull-back has a start of its own: from x = -1, say, it
    // would end at -4.
    ASSERT_LT(interrupted.x, -0.1f);
    ASSERT_GT(interrupted.x, -3.0f);
    launcher->Run(); // replaces the first, from where it got to
    EXPECT_FALSE(first.IsActive());
    Frames(15);
    // Against the view (world -x, the camera looking along +x), added to the local position.
    EXPECT_TRUE(Near(_effect->LocalPosition(), interrupted + Vec3(-3, 0, 0)));
    launcher->Reset();
    EXPECT_EQ(_effect->LocalPosition(), Vec3(0, 0, 0));
}

TEST_F(CameraEffectsTest, SpeedBasedZoomTakesDistanceOverSpeed) {
    ZoomTween zoom;
    zoom.isSpeedBased = true;
    // With isSpeedBased the duration field is read as a speed, so 2 units take 2 / 10 = 0.2 s.
    zoom.duration = 10.0f; // units per second
    zoom.additionalDistance = 2.0f;
    zoom.ease = Engine::Ease::Linear;
    Engine::Tween tween = zoom.Run(*_camera); // a pull-back against +z
    Frames(5);
    EXPECT_NEAR(tween.Duration(), 0.2f, 1e-4f);
    EXPECT_TRUE(Near(_camera->LocalPosition(), {0, 5, -11}, 1e-3f)) << "half way at half the time";
    Frames(10);
    EXPECT_TRUE(Near(_camera->LocalPosition(), {0, 5, -12}));
}

TEST_F(CameraEffectsTest, CoroutineShakeMovesOnlyXAndYWithinPowerAndGoesBack) {
    auto* shaker = _camera->AddComponent<ShakeCoroutine>();
    shaker->power = 0.5f;
    shaker->duration = 0.1f;
    // A second generator with the same seed predicts the draws, x first and then y, each scaled by
    // power.
    Engine::Random::Shared().Seed(7);
    Engine::Random expected(7);
    const float a = expected.Range(-1.0f, 1.0f);
    const float b = expected.Range(-1.0f, 1.0f);
    shaker->Play(*_camera);
    EXPECT_TRUE(Near(_camera->Position(), {a * 0.5f, 5 + b * 0.5f, -10})) << "first offset in the call";
    for (int i = 0; i < 4; ++i) {
        Frame();
        const Vec3 p = _camera->Position();
        EXPECT_LE(std::abs(p.x), 0.5f);
        EXPECT_LE(std::abs(p.y - 5), 0.5f);
        EXPECT_EQ(p.z, -10.0f);
    }
    Frames(5);
    EXPECT_EQ(_camera->Position(), Vec3(0, 5, -10));
}

TEST_F(CameraEffectsTest, CoroutineShakeOfNoDurationChangesNothing) {
    auto* shaker = _camera->AddComponent<ShakeCoroutine>();
    shaker->duration = 0.0f;
    // Large enough that an offset applied even once would show.
    shaker->power = 3.0f;
    shaker->Play(*_camera);
    EXPECT_EQ(_camera->Position(), Vec3(0, 5, -10));
    Frames(2);
    EXPECT_EQ(_camera->Position(), Vec3(0, 5, -10));
}

TEST_F(CameraEffectsTest, OverlappingCoroutineShakesEachGoBackToTheirOwnStart) {
    auto* shaker = _camera->AddComponent<ShakeCoroutine>();
    shaker->power = 0.5f;
    shaker->duration = 0.1f;
    shaker->Play(*_camera);
    const Vec3 displaced = _camera->Position();
    shaker->duration = 0.3f;
    shaker->Play(*_camera); // starts from the first shake's offset
    // Long enough for both shakes to end. The second outlasts the first, so the final place is the
    // second's start, not (0, 5, -10).
    Frames(30);
    EXPECT_EQ(_camera->Position(), displaced) << "the later-ending shake restores what it saw";
}

} // namespace
