/*
 * Drives the UI event system with scripted pointer input and checks which nodes get events and in
 * what order. Recorders on several nodes append to one log, so the order across nodes is checked
 * along with the events themselves. A test queues its script, runs frames to play it, then
 * compares the log, the press target or what a control's callback collected. Script frames count
 * from the start of the test, so a script extended halfway carries on from the frames already run.
 */
#include "camera_ui_test.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace {

using Engine::Node;
using Engine::PointerEventData;
using Engine::Vec2;

// Logs every pointer event it gets as "<node>:<event>".
struct PointerRecorder : Engine::Component,
                         Engine::IPointerDownHandler,
                         Engine::IPointerUpHandler,
                         Engine::IPointerClickHandler,
                         Engine::IPointerEnterHandler,
                         Engine::IPointerExitHandler {
    // Must be set before the first event arrives, because Record writes through it without a
    // check. The fixture's Record points it at the test's own log.
    std::vector<std::string>* log = nullptr;
    void Record(const char* what) { log->push_back(GetNode().Name() + ":" + what); }
    void OnPointerDown(const PointerEventData&) override { Record("down"); }
    void OnPointerUp(const PointerEventData&) override { Record("up"); }
    void OnPointerClick(const PointerEventData&) override { Record("click"); }
    void OnPointerEnter(const PointerEventData&) override { Record("enter"); }
    void OnPointerExit(const PointerEventData&) override { Record("exit"); }
};

class EventSystemTest : public TestSupport::CameraUiTest {
protected:
    EventSystemTest() {
        // The base constructor has already installed the scripted source and the input system, so
        // both exist before the event system is requested.
        events = &GetScene().Service<Engine::EventSystem>();
        canvasNode = GetScene().CreateNode("Canvas");
        canvasNode->AddComponent<Engine::Canvas>();
    }

    // An image centred at a screen point (the 1000 x 500 canvas has its origin at the screen's centre).
    Engine::Image* MakeImage(const std::string& name, Vec2 centre, Vec2 size, Node* parent = nullptr) {
        Node* node = GetScene().CreateNode(name, parent ? parent : canvasNode);
        Engine::Image* image = node->AddComponent<Engine::Image>();
        Engine::RectTransform& rect = image->GetRectTransform();
        rect.SetSizeDelta(size);
        // The position is set in world space after parenting, so the centre is a screen point for
        // nested images too. A 100 x 100 image at {300, 250} covers x 250..350 and y 200..300.
        node->SetPosition({centre.x, centre.y, 0});
        return image;
    }
    PointerRecorder* Record(Engine::Image* image) {
        PointerRecorder* recorder = image->GetNode().AddComponent<PointerRecorder>();
        recorder->log = &log;
        return recorder;
    }
    std::string HitName(Vec2 point) const {
        // Raycast returns null where nothing takes the hit; "none" lets a miss sit in the same
        // table as the named hits.
        const Engine::Graphic* hit = events->Raycast(point);
        return hit ? hit->GetNode().Name() : "none";
    }

    Engine::EventSystem* events = nullptr;
    Node* canvasNode = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, PressAndReleaseOnATargetClicks) {
    Record(MakeImage("A", {300, 250}, {100, 100}));
    script->AtFrame(1).Press({310, 260}).AtFrame(2).MoveTo({320, 240}).AtFrame(3).Release();
    // Plays script frames 0 and 1: nothing happens in the first, the press comes in the second.
    // The enter is delivered ahead of the down.
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down"}));
    Frames(2);
    // The move to {320, 240} stays inside the image and logs nothing. After the release the
    // pointer no longer hovers, which is why an exit follows the click.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(EventSystemTest, PressDraggedOffATargetExitsAndReleasesWithoutAClick) {
    Engine::Image* a = MakeImage("A", {300, 250}, {100, 100});
    Record(a);
    Engine::Button* button = a->GetNode().AddComponent<Engine::Button>();
    int clicks = 0;
    button->OnClick.Add(this, [&] { ++clicks; });
    // The image ends at x 350, so x 600 is well outside it while the press is still held.
    script->AtFrame(0).Press({300, 250}).AtFrame(1).MoveTo({600, 250}).AtFrame(2).Release();

    Frame();
    EXPECT_TRUE(button->IsPressed());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:exit"}));
    EXPECT_FALSE(button->IsPressed()) << "leaving the control cancels the press";
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "A:up"}))
        << "the release goes to the pressed target even off it; no click";
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(events->IsPressed());
}

TEST_F(EventSystemTest, DraggedOffAndBackStillClicks) {
    Record(MakeImage("A", {300, 250}, {100, 100}));
    // The move back and the release share frame 2. The move has to be handled first, or the
    // release would count as off the target and give no click.
    script->AtFrame(0)
        .Press({300, 250})
        .AtFrame(1)
        .MoveTo({600, 250})
        .AtFrame(2)
        .MoveTo({290, 250})
        .Release();
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "A:enter", "A:up", "A:click",
                                             "A:exit"}));
}

TEST_F(EventSystemTest, ATapWithinOneFrameClicksAButtonAndLocksAreHonoured) {
    Engine::Image* a = MakeImage("A", {300, 250}, {100, 100});
    Engine::Button* button = a->GetNode().AddComponent<Engine::Button>();
    int clicks = 0;
    button->OnClick.Add(this, [&] { ++clicks; });
    // Press and release arrive in one frame, so the held state is never seen by polling. The click
    // depends on the event system handling both transitions in order.
    script->AtFrame(0).Tap({300, 250});
    Frame();
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    script->AtFrame(1).Tap({300, 250});
    Frame();
    EXPECT_EQ(clicks, 1) << "a locked button ignores presses";

    button->SetInteractable(true);
    Engine::CanvasGroup* group = canvasNode->AddComponent<Engine::CanvasGroup>();
    group->SetInteractable(false);
    script->AtFrame(2).Tap({300, 250});
    Frame();
    EXPECT_EQ(clicks, 1) << "a group above that is not interactable locks it too";
}

// Checks the hit order: sorting order between canvases first, then later siblings over earlier
// ones and children over parents. The second half changes what may take a hit, step by step, with
// each check building on the state left by the one before.
TEST_F(EventSystemTest, TopmostRaycastTarget) {
    MakeImage("Back", {500, 250}, {400, 300});
    Engine::Image* front = MakeImage("Front", {500, 250}, {100, 100});
    Engine::Image* parent = MakeImage("Parent", {200, 250}, {100, 100});
    MakeImage("Child", {200, 250}, {40, 40}, &parent->GetNode());
    Engine::Image* ghost = MakeImage("Ghost", {520, 250}, {20, 20});
    // Ghost covers x 510..530 on top of Front, so the probe at {520, 250} would name it if the
    // flag were ignored.
    ghost->SetRaycastTarget(false);

    Node* overlay = GetScene().CreateNode("Overlay");
    overlay->AddComponent<Engine::Canvas>()->SetSortingOrder(5);
    Node* popup = GetScene().CreateNode("Popup", overlay);
    Engine::Image* popupImage = popup->AddComponent<Engine::Image>();
    popupImage->GetRectTransform().SetSizeDelta({50, 50});
    popup->SetPosition({800, 250, 0});
    MakeImage("UnderPopup", {800, 250}, {50, 50}); // later, but on the lower canvas

    struct Case {
        Vec2 point;
        std::string hit;
    };
    const std::vector<Case> cases = {
        {{500, 250}, "Front"},                         // a later sibling is on top
        {{380, 250}, "Back"},   {{520, 250}, "Front"}, // not a raycast target: passed through
        {{200, 250}, "Child"},                         // a child is over its parent
        {{170, 280}, "Parent"}, {{800, 250}, "Popup"}, // a higher sorting order is on top
        {{20, 20}, "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitName(c.point), c.hit) << c.point.x << ", " << c.point.y;
    }

    front->SetEnabled(false);
    EXPECT_EQ(HitName({500, 250}), "Back") << "a disabled graphic takes no hits";
    Engine::CanvasGroup* group = overlay->AddComponent<Engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitName({800, 250}), "UnderPopup") << "a group that lets raycasts through";
    Engine::CanvasGroup* inner = popup->AddComponent<Engine::CanvasGroup>();
    // The new group sits between the graphic and the overlay's group. Ignoring the parents cuts
    // off the overlay's setting, and the inner group's own setting blocks raycasts.
    inner->SetIgnoreParentGroups(true);
    EXPECT_EQ(HitName({800, 250}), "Popup") << "unless a group below ignores it";
    popup->SetActive(false);
    EXPECT_EQ(HitName({800, 250}), "UnderPopup");
}

// The raycast finds the topmost graphic, but a press goes to the nearest node at or above it that
// has a handler. Enter and exit go to the whole chain of ancestors under the pointer, inner node
// first.
TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndEnterExitFollowTheHierarchy) {
    Engine::Image* panel = MakeImage("Panel", {500, 250}, {600, 400});
    Record(panel);
    Engine::Image* button = MakeImage("Button", {300, 250}, {100, 100}, &panel->GetNode());
    Record(button);
    Node* label = GetScene().CreateNode("Label", &button->GetNode());
    label->AddComponent<Engine::Text>()->GetRectTransform().SetSizeDelta({80, 30});
    label->SetPosition({300, 250, 0});
    MakeImage("Other", {700, 250}, {100, 100}, &panel->GetNode()); // no handlers of its own

    // At {700, 250} the pointer is on Other, a child of Panel, and at {500, 400} on Panel itself.
    // Panel stays hovered through both moves, so it gets no exit until the release.
    script->AtFrame(0).Press({300, 250}).AtFrame(1).MoveTo({700, 250}).AtFrame(2).MoveTo({500, 400});
    script->AtFrame(3).Release();
    Frame();
    EXPECT_EQ(events->Raycast({300, 250})->GetNode().Name(), "Label");
    EXPECT_EQ(log, (std::vector<std::string>{"Button:enter", "Panel:enter", "Button:down"}))
        << "the label has no handlers: the button above it takes the press";
    // The press target is the node that handled the down, not the label that was hit.
    EXPECT_EQ(events->PressTarget(), &button->GetNode());
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Button:exit"})) << "still over the panel";
    log.clear();
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Button:up", "Panel:exit"}))
        << "no click: released over the panel";
}

TEST_F(EventSystemTest, APressOnNothingDeliversNoDownUpOrClick) {
    Record(MakeImage("A", {300, 250}, {100, 100}));
    // The pointer reaches the image with the button already held. Hovering still works, but with
    // no press target the release has nobody to notify.
    script->AtFrame(0).Press({20, 20}).AtFrame(1).MoveTo({300, 250}).AtFrame(2).Release();
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:exit"}));
    EXPECT_EQ(events->PressTarget(), nullptr);
}

TEST_F(EventSystemTest, DraggingOverASliderSetsItsValue) {
    Node* node = GetScene().CreateNode("Slider", canvasNode);
    Engine::RectTransform& rect = Engine::RectTransform::Of(*node);
    rect.SetSizeDelta({200, 20});
    node->SetPosition({500, 100, 0});
    node->AddComponent<Engine::Image>(); // the track takes the hits
    Engine::Slider* slider = node->AddComponent<Engine::Slider>();
    std::vector<float> values;
    slider->OnValueChanged.Add(this, [&](float value) { values.push_back(value); });

    // The track spans x 400..600, so the value is (x - 400) / 200: 450 gives 0.25 and 550 gives
    // 0.75. The last move gives 2.5 before clamping, and it counts although the pointer has left
    // the track.
    script->AtFrame(0)
        .Press({450, 100})
        .AtFrame(1)
        .MoveTo({550, 100})
        .AtFrame(2)
        .MoveTo({900, 300})
        .Release();
    Frames(3);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0], 0.25f);
    EXPECT_FLOAT_EQ(values[1], 0.75f);
    EXPECT_FLOAT_EQ(values[2], 1.0f) << "clamped at the end of the track";

    slider->SetInteractable(false);
    // The left end of the track would set 0, so an unchanged 1.0 shows that the lock held.
    script->AtFrame(3).Press({400, 100});
    Frame();
    EXPECT_EQ(slider->Value(), 1.0f);
}

} // namespace
