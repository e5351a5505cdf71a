#include "test_scene.h"

#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/camera_extension.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Cam::Scripts::CameraExtension;

// A camera at the origin looking along +z with a 60 degree vertical view, over an 800 x 600 rectangle.
class CanvasMapping : public TestSupport::SceneTest {
protected:
    CanvasMapping() {
        Engine::Screen::SetSize(1080, 1920);
        camera = GetScene().CreateNode("Camera")->AddComponent<Engine::Camera>();
        camera->SetFieldOfView(60.0f);
        canvas = &Engine::RectTransform::Of(*GetScene().CreateNode("Canvas"));
        canvas->SetSizeDelta({800.0f, 600.0f});
    }

    Engine::Camera* camera;
    Engine::RectTransform* canvas;
};

TEST_F(CanvasMapping, WorldPointsLandAtTheirViewportPlaceMeasuredFromThePivot) {
    const float depth = 10.0f;
    const float top = std::tan(30.0f * 3.14159265f / 180.0f) * depth; // the upper edge of the view
    const float right = top * Engine::Screen::Aspect();
    struct Case {
        Engine::Vec2 pivot;
        Engine::Vec3 world;
        Engine::Vec2 expected;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0, 0, depth}, {0, 0}},     // centre of the view, centred pivot
        {{0.0f, 0.0f}, {0, 0, depth}, {400, 300}}, // s * (0.5 - k)
        {{1.0f, 1.0f}, {0, 0, depth}, {-400, -300}},     {{0.25f, 0.75f}, {0, 0, depth}, {200, -150}},
        {{0.5f, 0.5f}, {right, top, depth}, {400, 300}}, // upper-right corner of the view
        {{0.0f, 0.0f}, {-right, -top, depth}, {0, 0}},   // lower-left corner onto a lower-left pivot
        {{0.5f, 0.5f}, {0, top, depth * 3}, {0, 100}},   // a third of the way up at three times the depth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pivot " << c.pivot.x << "," << c.pivot.y << " world " << c.world.x
                                        << "," << c.world.y << "," << c.world.z);
        canvas->SetPivot(c.pivot);
        const Engine::Vec2 mapped = CameraExtension::WorldToCanvasPosition(*camera, *canvas, c.world);
        EXPECT_NEAR(mapped.x, c.expected.x, 0.05f);
        EXPECT_NEAR(mapped.y, c.expected.y, 0.05f);
    }
}

} // namespace
