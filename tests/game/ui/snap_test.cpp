/*
 * Checks that a UI element is carried to the screen point of a world target, given either as a
 * node that may move or as a plain world position. The fixture makes a label and a target node; a
 * test adds one snapping component to the label, hands it the element and the target, and lets
 * Frame() run the update. Results are compared with the camera's own projection, so moving the
 * camera needs no new expected numbers.
 */
#include "game/ui/snap_ui_to_world_point.h"
#include "game/ui/snap_ui_to_world_position.h"
#include "marker_scene.h"
#include "math_print.h"

#include <gtest/gtest.h>

namespace MarkerTests {
namespace {

using Ui::Components::SnapUiToWorldPoint;
using Ui::Components::SnapUiToWorldPosition;

constexpr float kPixel = 0.01f;

void ExpectAt(const Engine::Node& node, const Engine::Vec3& expected) {
    EXPECT_NEAR(node.Position().x, expected.x, kPixel);
    EXPECT_NEAR(node.Position().y, expected.y, kPixel);
    EXPECT_NEAR(node.Position().z, expected.z, kPixel);
}

class Snapping : public MarkerScene {
protected:
    Snapping() {
        LoadCanvas();
        element = GetScene().CreateNode("Label", canvas);
        element->SetPosition({10, 20, 0});
        target = GetScene().CreateNode("Target");
        target->SetPosition({1, 3, 5});
    }
    Engine::Node* element = nullptr;
    Engine::Node* target = nullptr;
};

TEST_F(Snapping, APointIsFollowedAfterEveryCameraPlacement) {
    auto* snap = element->AddComponent<SnapUiToWorldPoint>();
    snap->ui = element;
    snap->SetPoint(target);
    Frame();
    const Engine::Vec3 first = ScreenPoint(*target);
    ASSERT_GT(first.z, 0.0f);
    ExpectAt(*element, first);
    EXPECT_NE(first.x, Engine::Screen::Width() / 2.0f) << "a point off the axis is off the centre";

    target->SetPosition({-2, 1, 8});
    cameraNode->SetPosition({1, 2, -12});
    Frame();
    ExpectAt(*element, ScreenPoint(*target));

    snap->ResetPoint();
    const Engine::Vec3 kept = element->Position();
    target->SetPosition({3, 3, 3});
    Frame();
    ExpectAt(*element, kept);

    // The target already stands at (3, 3, 3), so a label still at the kept place shows that
    // SetPoint moves nothing by itself. The move comes with an update of the enabled component.
    snap->SetPoint(target);
    snap->SetEnabled(false);
    Frame();
    ExpectAt(*element, kept);
    snap->SetEnabled(true);
    Frame();
    ExpectAt(*element, ScreenPoint(*target));
}

TEST_F(Snapping, APositionIsFollowedAndMissingPartsLeaveTheElement) {
    auto* snap = element->AddComponent<SnapUiToWorldPosition>();
    snap->ui = element;
    snap->SetPosition({0, 2, 4});
    Frame();
    ExpectAt(*element, camera->WorldToScreenPoint({0, 2, 4}));
    EXPECT_NEAR(element->Position().x, Engine::Screen::Width() / 2.0f, kPixel);
    EXPECT_NEAR(element->Position().z, 14.0f, kPixel) << "z is the depth in front of the camera";

    snap->ui = nullptr;
    snap->SetPosition({4, 4, 4});
    const Engine::Vec3 kept = element->Position();
    Frame();
    ExpectAt(*element, kept);

    // ui is still null during this frame, so the label cannot move before Snap() is called by
    // hand. The position (4, 4, 4) is still set and would shift the label if a camera were found.
    GetScene().Destroy(cameraNode);
    Frame();
    snap->ui = element;
    snap->Snap();
    ExpectAt(*element, kept); // no camera any more
}

// A camera enabled after the interface was created is found on the first update that has one.
TEST_F(Snapping, ACameraEnabledLaterIsFound) {
    camera->SetEnabled(false);
    auto* snap = element->AddComponent<SnapUiToWorldPoint>();
    snap->ui = element;
    snap->SetPoint(target);
    Frame();
    // Compared exactly, because without a camera nothing may have written to the position given in
    // the fixture.
    EXPECT_EQ(element->Position(), (Engine::Vec3{10, 20, 0}));
    camera->SetEnabled(true);
    Frame();
    ExpectAt(*element, ScreenPoint(*target));
}

} // namespace
} // namespace MarkerTests
