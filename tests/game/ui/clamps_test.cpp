/*
 * Tests the two clamps that keep a marker's anchored position inside a box or a circle around the
 * canvas centre. The fixture sets a known screen size and makes a canvas with one element. Each
 * test sets up a clamp, calls Initialize with the canvas and runs a table of points through Check.
 */
#include "engine/camera/screen.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/bounds_anchored_position_clamp.h"
#include "game/ui/radius_anchored_position_clamp.h"
#include "math_print.h"
#include "test_scene.h"

#include <gtest/gtest.h>

namespace MarkerTests {
namespace {

using Ui::Components::AnchoredPositionClamp;
using Ui::Components::BoundsAnchoredPositionClamp;
using Ui::Components::RadiusAnchoredPositionClamp;

struct ClampCase {
    const char* what;
    Engine::Vec2 anchored;
    Engine::Vec3 expected;
};

class Clamps : public TestSupport::SceneTest {
protected:
    Clamps() {
        // The screen size is shared by the whole program, so the destructor puts the default back
        // for the tests that follow.
        Engine::Screen::SetSize(1000, 500);
        canvasNode = GetScene().CreateNode("Canvas");
        element = GetScene().CreateNode("Marker", canvasNode);
        elementRect = &Engine::RectTransform::Of(*element);
    }
    ~Clamps() override {
        Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
    }

    void Check(const AnchoredPositionClamp& clamp, const std::vector<ClampCase>& cases) {
        for (const ClampCase& c : cases) {
            elementRect->SetAnchoredPosition(c.anchored);
            // Only the returned point is checked, and z has to be exactly 0.
            const Engine::Vec3 result = clamp.Clamp(*elementRect);
            EXPECT_NEAR(result.x, c.expected.x, 1e-3f) << c.what;
            EXPECT_NEAR(result.y, c.expected.y, 1e-3f) << c.what;
            EXPECT_EQ(result.z, 0.0f) << c.what;
        }
    }

    Engine::Node* canvasNode;
    Engine::Node* element;
    Engine::RectTransform* elementRect;
};

TEST_F(Clamps, BoundsPullAPointOutsideBackAlongItsDirection) {
    auto* clamp = canvasNode->AddComponent<BoundsAnchoredPositionClamp>();
    clamp->Initialize(Engine::RectTransform::Of(*canvasNode));
    // The box reaches 500 to each side and 250 up and down. A point outside is scaled as a whole,
    // not cut per axis: (-100, -500) is twice too low, so both parts are halved to (-50, -250).
    Check(*clamp, {
                      {"beyond the right edge", {1000, 0}, {500, 0, 0}},
                      {"beyond both edges", {600, 300}, {500, 250, 0}},
                      {"below the bottom", {-100, -500}, {-50, -250, 0}},
                      {"inside stays", {300, -200}, {300, -200, 0}},
                      {"on the edge stays", {-500, 250}, {-500, 250, 0}},
                  });

    clamp->padding = 100;
    canvasNode->SetLocalScale({2, 2, 2});
    // Initialized again with the new padding and scale: (1000 - 100) / 2 = 450 wide and (500 -
    // 100) / 2 = 200 high, so the right edge is at 225.
    clamp->Initialize(Engine::RectTransform::Of(*canvasNode));
    EXPECT_EQ(clamp->GetBounds().Size(), (Engine::Vec3{450, 200, 0})) << "(screen - padding) / scale";
    Check(*clamp, {{"the smaller box", {450, 0}, {225, 0, 0}}});
}

TEST_F(Clamps, RadiusShortensOnlyWhatIsLonger) {
    auto* clamp = canvasNode->AddComponent<RadiusAnchoredPositionClamp>();
    clamp->radius = 100;
    canvasNode->SetLocalScale({2, 2, 2});
    clamp->Initialize(Engine::RectTransform::Of(*canvasNode));
    // The canvas scale of 2 makes the radius 200. (300, 400) is 500 long and is shortened by 200 /
    // 500 = 0.4 to (120, 160). The centre has no direction to scale along and has to come back as
    // zero.
    Check(*clamp, {
                      {"within the scaled radius", {150, 0}, {150, 0, 0}},
                      {"beyond it", {300, 400}, {120, 160, 0}},
                      {"the centre", {0, 0}, {0, 0, 0}},
                  });
}

} // namespace
} // namespace MarkerTests
