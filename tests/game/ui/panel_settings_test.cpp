/*
 * Tests a settings drawer that one click handler both opens and closes. Each click flips the
 * active flag and starts the opposite animation, entered part-way when the previous one has not
 * finished. Initialize must come first; without it a click only logs an error.
 */
#include "log_capture.h"
#include "panel_support.h"
#include "test_scene.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "game/ui/settings_ui.h"

#include <gtest/gtest.h>

namespace {

using Ui::Components::SettingsUi;

// The drawer at rest, and its opening and closing of half a second each.
constexpr const char* kDrawerGraph = R"({"layers": [{"name": "Base Layer", "defaultState": "Closed",
  "states": [{"name": "Closed", "length": 1, "loop": true},
             {"name": "OpenSettings", "length": 0.5}, {"name": "CloseSettings", "length": 0.5}]}]})";

class SettingsDrawer : public TestSupport::SceneTest {
protected:
    SettingsDrawer() {
        node = GetScene().CreateNode("Settings");
        animator = node->AddComponent<Engine::Animator>();
        animator->SetGraph(PanelTest::Graph(kDrawerGraph));
        drawer = node->AddComponent<SettingsUi>();
        // The drawer is told its clip lengths separately, so they must match the 0.5 s states of
        // the graph.
        drawer->openClip = 0.5f;
        drawer->closeClip = 0.5f;
        Frame();
    }
    Engine::AnimatorStateInfo Current() { return animator->GetCurrentAnimatorStateInfo(0); }

    Engine::Node* node;
    Engine::Animator* animator;
    SettingsUi* drawer;
};

TEST_F(SettingsDrawer, AToggleMidAnimationStartsTheOtherWayFromTheMirroredPoint) {
    drawer->Initialize();
    drawer->SettingsClick();
    EXPECT_TRUE(drawer->IsActive());
    Frame();
    EXPECT_TRUE(Current().IsName("OpenSettings"));
    // One frame is 0.02 / 0.5 = 0.04 of the opening.
    EXPECT_NEAR(Current().normalizedTime, 0.04f, 0.03f) << "opening from the start";

    Frames(10); // about 0.2 s into the 0.5 s opening
    const float opened = Current().normalizedTime;
    drawer->SettingsClick();
    EXPECT_FALSE(drawer->IsActive());
    Frame();
    EXPECT_TRUE(Current().IsName("CloseSettings"));
    // 0.5 × opened is the time spent opening, in seconds. After 11 frames opened is about 0.44,
    // which gives 0.22 s and an entry near 0.78.
    EXPECT_NEAR(Current().normalizedTime, 1.0f - 0.5f * opened, 0.05f);
}

TEST_F(SettingsDrawer, WithoutInitializeAToggleIsLoggedAndChangesNothing) {
    TestSupport::LogCapture log;
    drawer->SettingsClick();
    EXPECT_FALSE(drawer->IsActive());
    EXPECT_EQ(log.Errors().size(), 1u);
    // Gives a wrongly started animation a frame to appear before the state is read.
    Frame();
    EXPECT_TRUE(Current().IsName("Closed"));
}

} // namespace
