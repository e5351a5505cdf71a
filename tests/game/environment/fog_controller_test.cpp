/*
 * Drives a FogController inside a test scene and reads the result back from the scene's
 * RenderSettings service. The fixture loads one set of distances and resets the fog; the tests
 * then call Run, move the camera and advance frames before they read the fog again. Fog distances
 * are interpolated over the squared camera-to-player distance, so expected values must be worked
 * out from squares, not from plain distances.
 */
#include "test_scene.h"

#include "engine/camera/camera.h"
#include "engine/render/render_settings.h"
#include "game/level/fog_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Level::FogController;
using Level::FogSettings;

// Distances(10, 30, 40, 100) means the fog starts between 10 and 30 and ends between 40 and 100.
FogSettings Distances(float startMin, float startMax, float endMin, float endMax) {
    FogSettings settings;
    settings.startDistances = {startMin, startMax};
    settings.endDistances = {endMin, endMax};
    return settings;
}

// The player stands at the origin; the camera is moved along +z, so its squared distance is z * z.
class FogFollow : public TestSupport::SceneTest {
protected:
    FogFollow() {
        camera = GetScene().CreateNode("Main Camera");
        camera->SetTag(std::string(Engine::Camera::MainCameraTag));
        camera->AddComponent<Engine::Camera>();
        player = GetScene().CreateNode("Player");
        fog = GetScene().CreateNode("Fog")->AddComponent<FogController>();
        fog->player = player;
        fog->cameraPlayerSqrDistance = {100.0f, 400.0f}; // 10 to 20 units away
        // Load must precede Reset: Load writes no fog by itself, and Reset puts the loaded minimum
        // distances on the render settings.
        fog->Load(forest);
        fog->Reset();
    }

    float Start() { return GetScene().Service<Engine::RenderSettings>().FogStartDistance(); }
    float End() { return GetScene().Service<Engine::RenderSettings>().FogEndDistance(); }

    FogSettings forest = Distances(10, 30, 40, 100);
    Engine::Node* camera;
    Engine::Node* player;
    FogController* fog;
};

TEST_F(FogFollow, ResetPutsTheFogAtItsNearCameraDistances) {
    EXPECT_FLOAT_EQ(Start(), 10.0f);
    EXPECT_FLOAT_EQ(End(), 40.0f);

    fog->Load(Distances(5, 15, 25, 60)); // the next level's location
    EXPECT_FLOAT_EQ(Start(), 10.0f) << "Load alone writes no fog";
    fog->Reset();
    EXPECT_FLOAT_EQ(Start(), 5.0f);
    EXPECT_FLOAT_EQ(End(), 25.0f);
}

TEST_F(FogFollow, WhileRunningTheFogFollowsTheCameraDistanceClampedToTheRange) {
    struct Case {
        float cameraZ;
        float start;
        float end;
    };
    // The halfway row: (250 - 100) / (400 - 100) = 0.5, so start is 10 + 0.5 * 20 = 20 and end is
    // 40 + 0.5 * 60 = 70.
    const Case cases[] = {
        {5.0f, 10.0f, 40.0f},              // nearer than the lower bound: min distances
        {10.0f, 10.0f, 40.0f},             // at the lower bound
        {std::sqrt(250.0f), 20.0f, 70.0f}, // squared distance 250: halfway
        {20.0f, 30.0f, 100.0f},            // at the upper bound
        {60.0f, 30.0f, 100.0f},            // farther: max distances
    };
    // A duration of zero still follows the camera for the five frames below.
    fog->Run(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameraZ);
        camera->SetPosition({0, 0, c.cameraZ});
        Frame();
        EXPECT_NEAR(Start(), c.start, 1e-3f);
        EXPECT_NEAR(End(), c.end, 1e-3f);
    }
}

TEST_F(FogFollow, TheFogStopsFollowingAfterItsFixedTimeWhateverTheDurationGiven) {
    fog->Run(5.0f);
    camera->SetPosition({0, 0, 20});
    Frames(70); // 1.4 s
    EXPECT_FLOAT_EQ(End(), 100.0f);
    camera->SetPosition({0, 0, 10});
    Frames(5); // 1.5 s: still inside the 1.51 s
    EXPECT_FLOAT_EQ(End(), 40.0f);
    camera->SetPosition({0, 0, 20});
    Frames(5); // 1.6 s
    // Squared distance 225 would give an end of 65 if the fog still followed, so reading 100 below
    // proves it has stopped.
    camera->SetPosition({0, 0, 15});
    Frames(50);
    EXPECT_FLOAT_EQ(End(), 100.0f) << "after 1.51 s the fog keeps the distances of the tween's last frame";
    EXPECT_FLOAT_EQ(Start(), 30.0f);
}

TEST_F(FogFollow, ADestroyedControllerStopsFollowing) {
    fog->Run(1.0f);
    camera->SetPosition({0, 0, 20});
    Frame();
    GetScene().Destroy(&fog->GetNode());
    // The camera is still at 20 here, so the fog stays at 100 even if the controller runs once
    // more before it goes.
    Frame();
    camera->SetPosition({0, 0, 10});
    Frames(10);
    EXPECT_FLOAT_EQ(End(), 100.0f);
}

TEST_F(FogFollow, AMainCameraMadeAfterTheControllerIsFollowedToo) {
    // From here on the test uses its own nodes, not the fixture's pointers, so that the controller
    // exists before any main camera does.
    ResetScene();
    Engine::Node* target = GetScene().CreateNode("Player");
    auto* late = GetScene().CreateNode("Fog")->AddComponent<FogController>();
    late->player = target;
    late->cameraPlayerSqrDistance = {100.0f, 400.0f};
    late->Load(forest);
    Engine::Node* lateCamera = GetScene().CreateNode("Main Camera");
    lateCamera->SetTag(std::string(Engine::Camera::MainCameraTag));
    lateCamera->AddComponent<Engine::Camera>();
    // Squared distance 900 is above the upper bound of 400, so the end distance clamps to 100.
    lateCamera->SetPosition({0, 0, 30});

    late->Run(1.0f);
    Frame();
    EXPECT_FLOAT_EQ(GetScene().Service<Engine::RenderSettings>().FogEndDistance(), 100.0f);
}

} // namespace
