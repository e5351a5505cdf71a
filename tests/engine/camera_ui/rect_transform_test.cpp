/*
 * Checks how a rectangle follows from its anchors, pivot, anchored position and size delta, and
 * how it reacts when something above it changes. The fixtures build a panel with known edges, and
 * the tests place children in it and compare local, world and offset values with numbers worked
 * out by hand. Later tests put a scaled canvas or a horizontal layout group in the parent's place.
 * Those tests run a frame, or rebuild the group directly, before they read the results.
 */
#include "camera_ui_test.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

using Engine::Node;
using Engine::Rect;
using Engine::RectTransform;
using Engine::Vec2;
using TestSupport::Near2;

::testing::AssertionResult SameRect(Rect actual, Rect expected) {
    // Each of the four values has its own tolerance, so an error in one cannot be hidden by the
    // others.
    if (std::fabs(actual.x - expected.x) < 1e-3f && std::fabs(actual.y - expected.y) < 1e-3f &&
        std::fabs(actual.width - expected.width) < 1e-3f &&
        std::fabs(actual.height - expected.height) < 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "rect (" << actual.x << ", " << actual.y << ", " << actual.width << ", " << actual.height
           << ") is not (" << expected.x << ", " << expected.y << ", " << expected.width << ", "
           << expected.height << ")";
}

// Gives each test a panel spanning x -100..100 and y -50..50; the expected numbers in the tests
// come from these edges. The constructor of the base fixture has already set the screen to 1000 x
// 500.
class RectLayout : public TestSupport::CameraUiTest {
protected:
    // A 200 x 100 parent centred on its origin.
    RectLayout() {
        parentNode = GetScene().CreateNode("Panel");
        parent = &RectTransform::Of(*parentNode);
        parent->SetSizeDelta({200, 100});
    }
    // Makes a node with a rectangle under the given node, or under the panel when none is given.
    RectTransform* Child(const std::string& name, Node* under = nullptr) {
        return &RectTransform::Of(*GetScene().CreateNode(name, under ? under : parentNode));
    }

    Node* parentNode = nullptr;
    RectTransform* parent = nullptr;
};

TEST_F(RectLayout, AnchorsPivotPositionAndSizeGiveTheRectangle) {
    // `local` is where the pivot lands relative to the parent's origin, and `rect` is the child's
    // rectangle measured from its own pivot. That is why a pivot at the bottom left gives a
    // rectangle starting at 0, 0.
    struct Case {
        std::string what;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vec2 local;
        Rect rect;
    };
    // Size is the anchor span plus the size delta, and the pivot sits at its share of that span
    // plus the anchored position. For "stretched across, pivot left" the span is 200 wide, so the
    // width is 200 - 10 = 190 and the pivot is at x = -100 + 0 * 200 + 5 = -95. With the pivot at
    // half height, the rectangle starts at y = -0.5 * 30 = -15.
    const std::vector<Case> cases = {
        {"centred point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {50, 20},
         {0, 0},
         {-25, -10, 50, 20}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {50, 20}, {-90, -45}, {0, 0, 50, 20}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {50, 20}, {90, 45}, {-50, -20, 50, 20}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {0, 0},
         {-90, -45, 180, 90}},
        {"stretched across, pivot left",
         {0, 0.5f},
         {1, 0.5f},
         {0, 0.5f},
         {5, 0},
         {-10, 30},
         {-95, 0},
         {0, -15, 190, 30}},
        {"middle half, pivot bottom-right",
         {0.25f, 0},
         {0.75f, 1},
         {1, 0},
         {0, 0},
         {0, 0},
         {50, -50},
         {-100, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        RectTransform* child = Child(c.what);
        child->Place(c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta);
        // The pivot is set after the placing, and the last expectation still wants the anchored
        // position that was placed: changing the pivot moves the rectangle and leaves that value
        // alone.
        child->SetPivot(c.pivot);
        const Engine::Vec3 local = child->GetNode().LocalPosition();
        EXPECT_TRUE(Near2({local.x, local.y}, c.local)) << c.what;
        EXPECT_TRUE(SameRect(child->GetRect(), c.rect)) << c.what;
        EXPECT_TRUE(Near2(child->AnchoredPosition(), c.anchoredPosition)) << c.what;
    }
}

TEST_F(RectLayout, OffsetsAreTheInsetsFromTheAnchorCorners) {
    RectTransform* bar = Child("Bar");
    bar->Place({0, 0.5f}, {1, 0.5f}, {5, 0}, {-10, 30});
    bar->SetPivot({0, 0.5f});
    // The offsets are the anchored position minus the pivot's share of the size delta, and plus
    // the rest of it. Across, that is 5 - 0 * -10 = 5 and 5 + 1 * -10 = -5; upwards it is 0 - 15
    // and 0 + 15.
    EXPECT_TRUE(Near2(bar->OffsetMin(), {5, -15}));
    EXPECT_TRUE(Near2(bar->OffsetMax(), {-5, 15}));
    // Only the right edge moves: the left stays at -95 and the right goes to 100 - 25 = 75, which
    // makes the width 170.
    bar->SetOffsetMax({-25, 15});
    EXPECT_TRUE(SameRect(bar->WorldRect(), {-95, -15, 170, 30})) << "right edge 25 in from the parent's";
    // Axis 0 is the horizontal one. The anchors still span 200, so a width of 60 needs a size
    // delta of -140.
    bar->SetSizeWithCurrentAnchors(0, 60);
    EXPECT_NEAR(bar->Size().x, 60.0f, 1e-4f);
}

TEST_F(RectLayout, ParentResizeMovesAndStretchesChildrenButADirectMoveStaysPut) {
    RectTransform* fill = Child("Fill");
    fill->Place({0, 0}, {1, 1}, {0, 0}, {-20, -20});
    RectTransform* corner = Child("Corner");
    corner->Place({1, 1}, {1, 1}, {-10, -10}, {20, 20});
    // Keeps its default anchors at the parent's centre, so resizing the panel about its centre
    // must not move it.
    RectTransform* marker = Child("Marker");
    RectTransform* nested = Child("Nested", &fill->GetNode());
    nested->Place({0, 0}, {0, 0}, {0, 0}, {10, 10});
    nested->SetPivot({0, 0});

    marker->GetNode().SetPosition({30, -20, 7});
    EXPECT_TRUE(Near2(marker->AnchoredPosition(), {30, -20}))
        << "a direct move becomes the anchored position";

    // The panel now spans x -200..200 and y -150..150. The fill loses 10 on each side, which gives
    // -190..190 by -140..140, and the corner's centre goes to 200 - 10, 150 - 10.
    parent->SetSizeDelta({400, 300});
    EXPECT_TRUE(SameRect(fill->WorldRect(), {-190, -140, 380, 280}));
    EXPECT_TRUE(SameRect(corner->WorldRect(), {180, 130, 20, 20})) << "pinned to the top-right corner";
    EXPECT_TRUE(SameRect(nested->WorldRect(), {-190, -140, 10, 10})) << "grandchildren follow their parent";
    EXPECT_TRUE(Near2({marker->GetNode().Position().x, marker->GetNode().Position().y}, {30, -20}));
    EXPECT_EQ(marker->GetNode().Position().z, 7.0f) << "depth is left alone";

    corner->GetNode().SetParent(&fill->GetNode());
    EXPECT_TRUE(SameRect(corner->WorldRect(), {180, 130, 20, 20})) << "re-parenting keeps the place";
}

// A rectangle is kept between changes; each change that reaches a grandchild's rectangle (a parent's
// shape, its own, a move to another parent, a parent's rectangle going away) must show at once.
TEST_F(RectLayout, AKeptRectangleFollowsEveryChangeThatReachesIt) {
    RectTransform* middle = Child("Middle");
    middle->Place({0, 0}, {1, 1}, {0, 0}, {-20, -10});
    RectTransform* leaf = Child("Leaf", &middle->GetNode());
    // Stretched with no margin, so at first the leaf is as large as the middle and shows any
    // change to it directly.
    leaf->Place({0, 0}, {1, 1}, {0, 0}, {0, 0});
    Node* otherNode = GetScene().CreateNode("Other");
    RectTransform& other = RectTransform::Of(*otherNode);
    other.SetSizeDelta({50, 40});

    struct Case {
        const char* what;
        std::function<void()> change;
        Vec2 leafSize;
    };
    // The changes add up, so the order matters. The middle's width goes 200 - 20 = 180, then 300 -
    // 20 = 280, then half of 300 less 20 = 130, and the leaf's own delta makes 140 of that. Under
    // the other parent the middle is 50 / 2 - 20 = 5 wide and the leaf 15. With no parent
    // rectangle the span is zero, so only the deltas count: -20 + 10 = -10 and -10 + 0 = -10.
    const std::vector<Case> cases{
        {"nothing", [] {}, {180, 90}},
        {"the top parent resized",
         [&] {
             parent->SetSizeDelta({300, 100});
         },
         {280, 90}},
        {"the middle's anchors narrowed",
         [&] {
             middle->SetAnchorMax({0.5f, 1});
         },
         {130, 90}},
        {"the leaf's own size delta",
         [&] {
             leaf->SetSizeDelta({10, 0});
         },
         {140, 90}},
        {"the middle moved under another parent", [&] { middle->GetNode().SetParent(otherNode); }, {15, 30}},
        {"the other parent's rectangle removed",
         [&] {
             // Destroys the rectangle component and not its node, so the middle still has a
             // parent, but one without a rectangle.
             GetScene().Destroy(&other);
             GetScene().FlushDestroyed();
         },
         {-10, -10}},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(Near2(leaf->GetRect().Size(), c.leafSize)) << c.what;
    }
}

TEST_F(RectLayout, ScreenSpaceCanvasMeasuresInPixelsThroughItsScale) {
    struct Case {
        float match;
        float scale;
    };
    // A match of 0 uses the width ratio, about 0.926, and 1 uses the height ratio, about 0.260.
    // Halfway between is their geometric mean, about 0.491, not the plain average.
    const std::vector<Case> cases = {
        {0.0f, 1000.0f / 1080.0f},
        {1.0f, 500.0f / 1920.0f},
        {0.5f, std::sqrt((1000.0f / 1080.0f) * (500.0f / 1920.0f))},
    };
    for (const Case& c : cases) {
        Node* node = GetScene().CreateNode("Canvas");
        Engine::Canvas* canvas = node->AddComponent<Engine::Canvas>();
        Engine::CanvasScaler* scaler = node->AddComponent<Engine::CanvasScaler>();
        scaler->SetUiScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << "match " << c.match;
        EXPECT_NEAR(node->LocalScale().x, c.scale, 1e-4f);
        EXPECT_TRUE(SameRect(canvas->GetRectTransform().WorldRect(), {0, 0, 1000, 500}))
            << "covers the screen";
        // The canvas covers the same pixels at each scale, so its size in its own units is the
        // screen divided by the scale: 1000 / 0.926 = 1080 when the width is matched.
        EXPECT_NEAR(canvas->GetRectTransform().Size().x, 1000.0f / c.scale, 1e-2f);

        // A marker put at a screen point stays there through the canvas's per-frame refresh.
        RectTransform& marker = RectTransform::Of(*GetScene().CreateNode("Marker", node));
        marker.GetNode().SetPosition({300, 200, 12});
        Frame();
        EXPECT_TRUE(Near2({marker.GetNode().Position().x, marker.GetNode().Position().y}, {300, 200}));
        EXPECT_TRUE(Near2(marker.WorldRect().Center(), {300, 200})) << "match " << c.match;
        // The canvas goes before the next case makes its own, with a frame for the removal to take
        // effect.
        GetScene().Destroy(node);
        Frame();
    }
}

TEST_F(RectLayout, CanvasFollowsTheScreenSize) {
    Node* node = GetScene().CreateNode("Canvas");
    Engine::Canvas* canvas = node->AddComponent<Engine::Canvas>();
    RectTransform* bottomRight = Child("Corner", node);
    bottomRight->Place({1, 0}, {1, 0}, {-10, 10}, {20, 20});
    // Resized after the corner was placed, so the frame below has to carry the new size down to
    // it: the anchor is at 800, 0 and the centre at 790, 10.
    Engine::Screen::SetSize(800, 600);
    Frame();
    EXPECT_TRUE(SameRect(canvas->GetRectTransform().WorldRect(), {0, 0, 800, 600}));
    EXPECT_TRUE(SameRect(bottomRight->WorldRect(), {780, 0, 20, 20})) << "centre 10 in from the corner";
}

// Adds a layout group to the panel, with three items 50, 30 and 20 wide and a gap of 10. The
// padding is 5 left, 5 right, 4 at the top and 0 at the bottom, which leaves 190 x 96 for the
// items.
class LayoutGroup : public RectLayout {
protected:
    LayoutGroup() {
        group = parentNode->AddComponent<Engine::HorizontalLayoutGroup>();
        group->SetSpacing(10);
        group->SetPadding({5, 5, 4, 0});
        for (float width : {50.0f, 30.0f, 20.0f}) {
            RectTransform* child = Child("Item");
            child->SetSizeDelta({width, 20});
            items.push_back(child);
        }
    }
    std::vector<float> Lefts() {
        std::vector<float> lefts;
        for (RectTransform* item : items) {
            lefts.push_back(item->WorldRect().x);
        }
        return lefts;
    }

    Engine::HorizontalLayoutGroup* group = nullptr;
    std::vector<RectTransform*> items;
};

TEST_F(LayoutGroup, ChildrenInOrderWithSpacingPaddingAndAlignment) {
    Frame();
    // The panel spans x -100..100, y -50..50.
    const std::vector<float> upperLeft{-95, -35, 5};
    // The first item starts at -100 + 5 = -95, the second at -95 + 50 + 10 = -35 and the third at
    // -35 + 30 + 10 = 5.
    const std::vector<float> lefts = Lefts();
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_NEAR(lefts[i], upperLeft[i], 1e-3f) << "item " << i;
    }
    EXPECT_NEAR(items[0]->WorldRect().YMax(), 46.0f, 1e-3f) << "below the top padding";
    EXPECT_NEAR(group->PreferredWidth(), 5 + 50 + 10 + 30 + 10 + 20 + 5, 1e-4f);

    group->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    // Applies the new alignment at once, without waiting for a frame.
    group->Rebuild();
    // Content 120 wide in the 190 between the paddings: starts 35 in.
    EXPECT_NEAR(Lefts()[0], -100 + 5 + 35, 1e-3f);
    EXPECT_NEAR(items[1]->WorldRect().Center().y, -2.0f, 1e-3f) << "centred in the 96 left under the padding";

    group->SetChildAlignment(Engine::TextAnchor::LowerRight);
    // An inactive item takes neither width nor a gap, so the content is 50 + 10 + 20 = 80 wide.
    // Aligned right it spans 15..95, and in reverse order item 2 comes first at 15 and item 0 ends
    // at 95.
    items[1]->GetNode().SetActive(false);
    group->SetReverseArrangement(true);
    Frame();
    EXPECT_NEAR(items[2]->WorldRect().x, 200 - 100 - 5 - 80, 1e-3f) << "reversed: the last child first";
    EXPECT_NEAR(items[0]->WorldRect().XMax(), 95.0f, 1e-3f);
    EXPECT_NEAR(items[0]->WorldRect().y, -50.0f, 1e-3f);
}

TEST_F(LayoutGroup, ContainerSizedToItsSegmentsIsFilledExactly) {
    group->SetPadding({});
    // Three items of 40 and two gaps of 10 make 140, so without padding the items must reach both
    // edges, at -70 and 70.
    const float width = 3 * 40 + 2 * 10;
    for (RectTransform* item : items) {
        item->SetSizeDelta({40, 20});
    }
    parent->SetSizeDelta({width, 20});
    Frame();
    EXPECT_NEAR(items.front()->WorldRect().x, -width / 2, 1e-3f);
    EXPECT_NEAR(items.back()->WorldRect().XMax(), width / 2, 1e-3f);
}

} // namespace
