/*
 * Checks the conversions between world, viewport and screen points and the choice of the main
 * camera, in a fixture whose screen is 1000 by 500 pixels. The projection tests place a camera
 * with known lens values and compare its answers with geometry worked out by hand or with a round
 * trip. The remaining tests follow the main-camera lookup through enabling, deactivation and
 * destruction, and check that an empty screen size is refused.
 */
#include "camera_ui_test.h"
#include "engine/camera/camera.h"
#include "engine/scene/node.h"

#include <cmath>
#include <vector>

namespace {

using Engine::Camera;
using Engine::Quat;
using Engine::Vec3;
using TestSupport::Near;

class CameraProjection : public TestSupport::CameraUiTest {
protected:
    // Sets both the field of view and the orthographic size whatever the mode, so a test can
    // switch projection later and still know the lens.
    Camera* MakeCamera(Vec3 position, Vec3 euler, bool orthographic) {
        Engine::Node* node = GetScene().CreateNode("Camera");
        node->SetPositionAndRotation(position, Quat::Euler(euler));
        Camera* camera = node->AddComponent<Camera>();
        camera->SetOrthographic(orthographic);
        camera->SetFieldOfView(60.0f);
        camera->SetOrthographicSize(4.0f);
        return camera;
    }
};

TEST_F(CameraProjection, WorldToScreenAndBackThroughTheRayHitsThePoint) {
    struct Case {
        Vec3 cameraPosition;
        Vec3 cameraEuler;
        bool orthographic;
        Vec3 point;
    };
    // The cases cover pitch, yaw, roll and both projections. Each point lies in front of its
    // camera, as the depth check in the loop requires.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}, false, {1, 2, 10}},
        {{0, 5, -10}, {20, 0, 0}, false, {-3, 0, 4}},
        {{2, 1, 3}, {10, 135, 0}, false, {7, 0, -3}},
        {{0, 0, 0}, {0, 0, 30}, false, {2, -1, 6}}, // rolled camera
        {{0, 10, 0}, {90, 0, 0}, true, {3, 0, -2}}, // looking straight down
        {{1, 2, -5}, {0, -30, 0}, true, {-2, 3, 4}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Camera* camera = MakeCamera(c.cameraPosition, c.cameraEuler, c.orthographic);
        const Vec3 screen = camera->WorldToScreenPoint(c.point);
        EXPECT_GT(screen.z, 0.0f) << "case " << i << ": point in front";

        const Engine::Ray ray = camera->ScreenPointToRay(screen);
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f) << "case " << i;
        // For a unit direction this is the distance along the ray to the place nearest the point,
        // so that place coincides with the point only if the ray passes through it.
        const float along = Vec3::Dot(c.point - ray.origin, ray.direction);
        EXPECT_TRUE(Near(ray.GetPoint(along), c.point, 1e-3f))
            << "case " << i << ": the ray passes the point";
        EXPECT_GE(along, 0.0f) << "case " << i << ": ahead of the ray's origin";
        // Projecting the origin's offset onto the forward axis gives its depth, which must equal
        // the near distance even for rays away from the centre.
        EXPECT_NEAR(Vec3::Dot(ray.origin - c.cameraPosition, camera->GetNode().Forward()),
                    camera->NearClipPlane(), 1e-4f)
            << "case " << i << ": the ray starts on the near plane";

        // The z of the screen point carries the depth, which lets this call recover the full
        // position instead of just a direction.
        EXPECT_TRUE(Near(camera->ScreenToWorldPoint(screen), c.point, 1e-3f)) << "case " << i;
    }
}

TEST_F(CameraProjection, ViewportAndScreenAxesDepthAndCentre) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    // 1000 x 500 screen, vertical field of view 60: at depth d the view is 2 d tan 30 high.
    const float halfHeight = 10.0f * std::tan(30.0f * Engine::Mathf::Deg2Rad);
    // The aspect is 1000 / 500 = 2. At depth 10 the half height is about 5.77 and the half width
    // about 11.55.
    const float halfWidth = halfHeight * 2.0f;

    EXPECT_TRUE(Near(camera->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10}));
    EXPECT_TRUE(Near(camera->WorldToViewportPoint({halfWidth, halfHeight, 10}), {1, 1, 10}));
    EXPECT_TRUE(Near(camera->WorldToViewportPoint({-halfWidth, -halfHeight, 10}), {0, 0, 10}));
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({halfWidth, 0, 10}), {1000, 250, 10}, 1e-2f))
        << "pixels from the bottom-left, x to the right";
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({0, halfHeight, 10}), {500, 500, 10}, 1e-2f)) << "y upwards";
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -3}).z, 0.0f) << "behind the camera";

    camera->SetOrthographic(true);
    // Half height 4 times the aspect of 2 gives half width 8, so (8, 4) is the top-right corner at
    // depth 2 and at depth 50 alike.
    EXPECT_TRUE(Near(camera->WorldToViewportPoint({8, 4, 2}), {1, 1, 2})) << "size 4 is half the height";
    EXPECT_TRUE(Near(camera->WorldToViewportPoint({8, 4, 50}), {1, 1, 50})) << "orthographic ignores depth";
}

TEST_F(CameraProjection, MainIsTheRegisteredCameraElseTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // Made first but without the tag, so the lookup must skip it until it is registered.
    Camera* untagged = MakeCamera({}, {}, false);
    Camera* tagged = MakeCamera({}, {}, false);
    tagged->GetNode().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);

    Camera::SetMain(untagged);
    EXPECT_EQ(Camera::Main(), untagged);
    untagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), tagged) << "a disabled registered camera is passed over";

    // The registered camera is still disabled and the tagged one is now inactive, so neither way
    // of finding a main camera succeeds.
    tagged->GetNode().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    tagged->GetNode().SetActive(true);
    GetScene().Destroy(&tagged->GetNode());
    // Carries out the pending destruction without running a frame.
    GetScene().FlushDestroyed();
    EXPECT_EQ(Camera::Main(), nullptr);
    // Clears the registration, which is static and would otherwise still refer to this scene's
    // camera in later tests.
    Camera::SetMain(nullptr);
}

TEST_F(CameraProjection, ScreenSizeRefusesEmptySizes) {
    // One zero side rejects the whole call: the height stays 500 although 300 would be valid by
    // itself.
    Engine::Screen::SetSize(0, 300);
    EXPECT_EQ(Engine::Screen::Width(), 1000);
    EXPECT_EQ(Engine::Screen::Height(), 500);
}

} // namespace
