/*
 * Drives the target circle through Ready, Active and Hide and checks its state, its visibility and
 * its two animator layers together. State changes show at once after a call, while animator states
 * need a frame to follow, so the tests step frames before asking for a state by name. A normal
 * hide stays in Hide until its animation has run and then switches the node off; an instant hide
 * or a switched-off parent skips that wait.
 */
#include "engine/animation/animator.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/snap_ui_to_world_point.h"
#include "marker_scene.h"

#include <gtest/gtest.h>

namespace MarkerTests {
namespace {

using State = Ui::Components::TargetCircle::State;

// The shipped circle: 150 units wide, its target and arrows on animator layers 0 and 1.
class Circle : public MarkerScene {
protected:
    void SetUp() override { LoadCanvas(); }

    // Asks for activity in the hierarchy, so a circle under an inactive parent counts as not shown
    // even if its own flag is on.
    bool Shown() const { return circle->GetNode().ActiveInHierarchy(); }
    bool Playing(int layer, const char* state) const {
        return circle->GetNode().GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo(layer).IsName(
            state);
    }
    // The hide takes a frame for the trigger, then 0.25 s: 13 frames of 0.02 s in all, 14 to be sure.
    void HideTime() { Frames(14); }
};

TEST_F(Circle, ShowAndHidePassThroughTheirStates) {
    EXPECT_FALSE(Shown());
    EXPECT_EQ(circle->CurrentState(), State::Ready);
    circle->Hide();
    EXPECT_EQ(circle->CurrentState(), State::Ready) << "Hide on a hidden circle changes nothing";

    circle->Show();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(circle->CurrentState(), State::Active);
    // The radius is half the width, 150 / 2 = 75, and it is compared squared: 5625.
    EXPECT_FLOAT_EQ(circle->SqrRadius(), 75.0f * 75.0f);
    Frame();
    EXPECT_TRUE(Playing(0, "ShowTarget"));
    EXPECT_TRUE(Playing(1, "NoArrows"));
    circle->ShowArrows();
    EXPECT_TRUE(circle->ArrowsActive());
    Frame();
    EXPECT_TRUE(Playing(1, "ShowArrows"));

    circle->Hide();
    EXPECT_EQ(circle->CurrentState(), State::Hide);
    EXPECT_FALSE(circle->ArrowsActive());
    Frames(2);
    EXPECT_TRUE(Playing(0, "HideTarget"));
    EXPECT_TRUE(Shown()) << "the hide animation plays first";
    // Twelve frames after Hide the animation is still running; the two that follow bring the total
    // to 14, past its end.
    Frames(10);
    EXPECT_EQ(circle->CurrentState(), State::Hide);
    Frames(2);
    EXPECT_EQ(circle->CurrentState(), State::Ready);
    EXPECT_FALSE(Shown());

    // No frame runs between these calls, so HideInstant must reset state, arrows and visibility
    // without help from the animator.
    circle->Show();
    circle->ShowArrows();
    circle->HideInstant();
    EXPECT_EQ(circle->CurrentState(), State::Ready);
    EXPECT_FALSE(circle->ArrowsActive());
    EXPECT_FALSE(Shown());
}

TEST_F(Circle, AShowDuringTheHideIsUndoneWhenTheHideEnds) {
    circle->Show();
    Frame();
    circle->Hide();
    Frames(5);
    circle->Show();
    EXPECT_EQ(circle->CurrentState(), State::Active);
    // With the 5 frames before it this makes 19 since Hide, so the hide that was already running
    // has ended and overrides the later Show.
    HideTime();
    EXPECT_EQ(circle->CurrentState(), State::Ready);
    EXPECT_FALSE(Shown());
}

// Switched off mid-hide the hide can never end; the circle must still come back to Ready to be placed again.
TEST_F(Circle, ACircleSwitchedOffDuringItsHideIsReadyAgain) {
    Engine::Node* markers = canvas->Find("WorldMarkers");
    circle->Show();
    Frame();
    circle->Hide();
    markers->SetActive(false);
    // Read before any frame runs: switching the parent off must itself return the circle to Ready.
    EXPECT_EQ(circle->CurrentState(), State::Ready);
    HideTime();
    // Turning the parent on again shows whether the circle's own node was switched off too. If it
    // were not, a circle in Ready would reappear here.
    markers->SetActive(true);
    EXPECT_EQ(circle->CurrentState(), State::Ready);
    EXPECT_FALSE(Shown()) << "not left on screen as a free circle";

    circle->Show();
    EXPECT_EQ(circle->CurrentState(), State::Active);
    markers->SetActive(false);
    markers->SetActive(true);
    EXPECT_EQ(circle->CurrentState(), State::Active) << "a shown circle stays shown";
    EXPECT_TRUE(Shown());
}

TEST_F(Circle, ItStandsOnItsSnapPointsScreenPoint) {
    Engine::Node* face = GetScene().CreateNode("Face");
    face->SetPosition({0.5f, 1.5f, 4});
    circle->SetSnapPoint(face);
    circle->Show();
    Frame();
    const Engine::Vec3 expected = ScreenPoint(*face);
    EXPECT_NEAR(circle->Position().x, expected.x, 0.01f);
    EXPECT_NEAR(circle->Position().y, expected.y, 0.01f);
    // The snap point set on the circle must reach the snapping component on the same node, which
    // does the following.
    EXPECT_EQ(circle->GetNode().GetComponent<Ui::Components::SnapUiToWorldPoint>()->snapPoint.Get(), face);
}

} // namespace
} // namespace MarkerTests
