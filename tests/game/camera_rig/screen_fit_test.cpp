/*
 * Checks that an orthographic size or a camera position is picked from the screen's height over
 * width, between a wide and a tall setting. Each case sets the screen size, builds a rig with a
 * camera and a controller, and hands the fit to the controller as its initialisation action. The
 * result is then read from the controller or its camera. The screen size is shared state, so it
 * has to be set before the controller initialises and is put back after each test.
 */
#include "math_print.h"
#include "test_scene.h"

#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/scene/node.h"
#include "game/camera/follow/camera_field_of_view_fit.h"
#include "game/camera/follow/camera_orthographic_fit.h"
#include "game/camera/rig/camera_controller.h"

#include <gtest/gtest.h>

namespace {

using namespace Packages::Cam::Scripts;
using Engine::Vec3;
using TestSupport::Near;

class ScreenFitTest : public TestSupport::SceneTest {
protected:
    // The screen size outlives the scene, so a test that ran later would otherwise start with the
    // last size used here.
    ~ScreenFitTest() override {
        Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
    }

    // A rig whose initialisation runs action, on a screen of the given size.
    CameraController* Fit(CameraAction* action, int width, int height) {
        // The size comes first because the fit reads it while Initialize runs; a change after that
        // call would not be in the result.
        Engine::Screen::SetSize(width, height);
        Engine::Node* rig = GetScene().CreateNode("Rig");
        // The orthographic flag is set for both kinds of fit, as the perspective tests read only
        // the controller's position.
        rig->AddComponent<Engine::Camera>()->SetOrthographic(true);
        auto* controller = rig->AddComponent<CameraController>();
        controller->initialize = {action};
        controller->Initialize();
        return controller;
    }
};

// Sizes for tall 10 and wide 6; ratios 2.164251 (tall) and 1.778667 (wide), height over width.
TEST_F(ScreenFitTest, OrthographicSizeFollowsTheScreenShapeBetweenWideAndTall) {
    struct Case {
        int width, height;
        float size;
    };
    // The middle ratio is 1.971459, which gives a height of 1971 once rounded, and so a size
    // halfway between 6 and 10. The whole pixel puts the size near 7.995, within the 0.01 allowed.
    const float halfwayHeight = 1000.0f * (1.778667f + 2.164251f) / 2.0f;
    for (const Case& c : {Case{1000, 1779, 6.0f}, // about the wide ratio
                          Case{1080, 1440, 6.0f}, // wider than wide: clamped
                          Case{1000, static_cast<int>(halfwayHeight + 0.5f), 8.0f},
                          Case{1000, 2165, 10.0f},    // about the tall ratio
                          Case{1080, 2640, 10.0f}}) { // taller than tall: clamped
        Engine::Node* fitNode = GetScene().CreateNode("Fit");
        auto* fit = fitNode->AddComponent<CameraOrthographicFit>();
        fit->tall.size = 10.0f;
        fit->wide.size = 6.0f;
        CameraController* controller = Fit(fit, c.width, c.height);
        EXPECT_NEAR(controller->Camera()->OrthographicSize(), c.size, 0.01f) << c.width << "x" << c.height;
    }
}

TEST_F(ScreenFitTest, TheRatiosComeFromTheConstructor) {
    Engine::Node* node = GetScene().CreateNode("Fit");
    EXPECT_FLOAT_EQ(node->AddComponent<CameraOrthographicFit>()->tall.ratio, 2.164251f);
    EXPECT_FLOAT_EQ(node->AddComponent<CameraPerspectiveFit>()->wide.ratio, 1.778667f);
}

TEST_F(ScreenFitTest, PerspectivePositionFollowsTheScreenShape) {
    struct Case {
        int width, height;
        Vec3 position;
    };
    // In the last case 1971 / 1000 is about halfway between the two ratios, so y lands midway
    // between 5.5 and 6.5 and z midway between -16 and -18.
    for (const Case& c : {Case{1080, 1920, {0, 5.5f, -16}}, // 1.7778: the wide end
                          Case{1080, 2400, {0, 6.5f, -18}}, // 2.2222: beyond tall
                          Case{1000, 1971, {0, 6.0f, -17}}}) {
        Engine::Node* fitNode = GetScene().CreateNode("Fit");
        auto* fit = fitNode->AddComponent<CameraPerspectiveFit>();
        fit->tall.position = {0, 6.5f, -18};
        fit->wide.position = {0, 5.5f, -16};
        CameraController* controller = Fit(fit, c.width, c.height);
        EXPECT_TRUE(Near(controller->Position(), c.position, 0.01f)) << c.width << "x" << c.height;
    }
}

TEST_F(ScreenFitTest, EqualRatiosUseTheWideEnd) {
    Engine::Node* fitNode = GetScene().CreateNode("Fit");
    auto* fit = fitNode->AddComponent<CameraOrthographicFit>();
    fit->tall = {2.0f, 10.0f};
    fit->wide = {2.0f, 6.0f};
    // The screen ratio is 3, above both settings, yet the wide size is expected. With equal ratios
    // there is no span to interpolate over, and dividing by it would be a division by zero.
    EXPECT_FLOAT_EQ(Fit(fit, 1000, 3000)->Camera()->OrthographicSize(), 6.0f);
}

} // namespace
