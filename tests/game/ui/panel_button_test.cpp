/*
 * Tests a button as a small state machine fed by pointer events, locks and animated showing and
 * hiding. Its handler lists call a counter component, so a test can tell a press that was accepted
 * from one that was ignored. The animator runs a graph of 0.4 s states, which lets elapsed frames
 * be turned into expected positions: 20 frames of 0.02 s play one state through.
 */
#include "panel_support.h"
#include "test_scene.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "game/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ui::Components::Button;

class ButtonTest : public TestSupport::SceneTest {
protected:
    ButtonTest() {
        // The handler lists below name their operations by string, so those names have to be
        // registered before a press can run them.
        PanelTest::CallCounter::RegisterOperations();
        Engine::Node* owner = GetScene().CreateNode("Handlers");
        counter = owner->AddComponent<PanelTest::CallCounter>();
        node = GetScene().CreateNode("StartButton");
        animator = node->AddComponent<Engine::Animator>();
        animator->SetGraph(PanelTest::Graph(PanelTest::kButtonGraph));
        button = node->AddComponent<Button>();
        button->downHandler = PanelTest::CallCounter::Calls(*counter, "Down");
        button->upHandler = PanelTest::CallCounter::Calls(*counter, "Up");
        Frame();
    }

    // Turns one letter of a case's event string into a call on the button; a letter outside the
    // five does nothing.
    void Apply(char event) {
        const Engine::PointerEventData data;
        switch (event) {
        case 'd':
            button->OnPointerDown(data);
            break;
        case 'u':
            button->OnPointerUp(data);
            break;
        case 'x':
            button->OnPointerExit(data);
            break;
        case 'l':
            button->Lock();
            break;
        case 'o':
            button->Unlock();
            break;
        }
    }

    Engine::Node* node;
    Engine::Animator* animator;
    Button* button;
    PanelTest::CallCounter* counter;
};

// d: pointer down, u: up, x: exit, l: lock, o: unlock.
TEST_F(ButtonTest, PressesRunTheirHandlersOnlyWhenTheControlTookThem) {
    struct Case {
        const char* events;
        int downs;
        int ups;
        Button::State state;
    };
    // A lock drops the events that arrive during it instead of queueing them. In "dlu" the release
    // is lost, so the button stays Pressed; in "ldou" the press is lost, so the later release has
    // nothing to complete.
    const std::vector<Case> cases = {
        {"du", 1, 1, Button::State::Idle},     {"dxu", 1, 0, Button::State::Idle}, // dragged off: cancelled
        {"u", 0, 0, Button::State::Idle},      // a release without a press on this control
        {"ldu", 0, 0, Button::State::Idle},    // locked: ignored entirely
        {"dlu", 1, 0, Button::State::Pressed}, // locked before the release
        {"ldou", 0, 0, Button::State::Idle},   {"dudu", 2, 2, Button::State::Idle},
    };
    for (const Case& c : cases) {
        // The cases share one button and one counter. "ldu" ends locked and "dlu" ends Pressed, so
        // without this clearing they would spoil the case that follows.
        counter->downs = counter->ups = 0;
        button->Unlock();
        button->ResetState();
        for (const char* e = c.events; *e; ++e) {
            Apply(*e);
        }
        EXPECT_EQ(counter->downs, c.downs) << c.events;
        EXPECT_EQ(counter->ups, c.ups) << c.events;
        EXPECT_EQ(button->GetState(), c.state) << c.events;
    }
}

TEST_F(ButtonTest, AReleaseHalfWayThroughThePressAnimatesBackFromHalfWay) {
    button->OnPointerDown({});
    Frames(10); // 0.2 s of the 0.4 s "Down"
    Engine::AnimatorStateInfo down = animator->GetCurrentAnimatorStateInfo(0);
    ASSERT_TRUE(down.IsName("Down"));
    EXPECT_NEAR(down.normalizedTime, 0.5f, 0.06f);
    EXPECT_TRUE(animator->GetBool("IsPressed"));

    button->OnPointerUp({});
    Frame();
    Engine::AnimatorStateInfo up = animator->GetCurrentAnimatorStateInfo(0);
    ASSERT_TRUE(up.IsName("Up"));
    // A press stopped at 0.5 enters "Up" at 1 - 0.5 = 0.5, so the pose does not jump. One frame is
    // 0.02 / 0.4 = 0.05 of the state, which the tolerance of 0.06 covers.
    EXPECT_NEAR(up.normalizedTime, 1.0f - down.normalizedTime, 0.06f);
    EXPECT_FALSE(animator->GetBool("IsPressed"));
}

TEST_F(ButtonTest, ShowAnimatedLocksWhileItPlaysAndNeedsAnActiveHierarchy) {
    node->SetActive(false);
    button->ShowAnimated();
    // 0.8 s is twice the length of "Show", so a delayed start would have been noticed by now.
    Frames(40);
    EXPECT_FALSE(node->ActiveSelf()) << "an inactive control is not shown";
    EXPECT_EQ(button->GetState(), Button::State::Idle);

    node->SetActive(true);
    button->ShowAnimated();
    EXPECT_EQ(button->GetState(), Button::State::Showing);
    EXPECT_FALSE(button->interactable);
    button->OnPointerDown({});
    EXPECT_EQ(counter->downs, 0) << "locked while showing";
    // 0.2 s in, "Show" is still playing, so the lock has to hold.
    Frames(10);
    EXPECT_FALSE(button->interactable);
    Frames(30); // two frames and the 0.4 s of "Show", in real time
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(button->GetState(), Button::State::Idle);

    button->HideAnimated();
    EXPECT_EQ(button->GetState(), Button::State::Hiding);
    // Hiding plays its 0.4 s first and only then deactivates the node; 0.8 s leaves room for both.
    Frames(40);
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_FALSE(button->interactable) << "stays locked until shown again";
}

} // namespace
