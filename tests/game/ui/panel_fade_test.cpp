/*
 * Follows a full-screen fade through its one animation: Show activates the panel, OnFade fires
 * once at the midpoint when the screen is covered, and the panel deactivates itself at the end.
 * The fixture counts the midpoint calls and records whether the node was active at that moment.
 * Frames of 0.02 s against a 1 s animation give the expected times.
 */
#include "panel_support.h"
#include "test_scene.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "game/ui/transition_fade_panel.h"

#include <gtest/gtest.h>

namespace {

using Ui::Panels::TransitionFadePanel;

class FadeTest : public TestSupport::SceneTest {
protected:
    FadeTest() {
        node = GetScene().CreateNode("TransitionFade");
        auto* animator = node->AddComponent<Engine::Animator>();
        animator->SetGraph(PanelTest::Graph(PanelTest::kFadeGraph));
        fade = node->AddComponent<TransitionFadePanel>();
        fade->animator = animator;
        fade->Initialize();
        node->SetActive(false);
        fade->OnFade.Add(this, [this] {
            ++covered;
            nodeActiveAtFade = node->ActiveSelf();
        });
        Frame();
    }
    // The callback captures this fixture, so it is removed before the fixture's members go away.
    ~FadeTest() override { fade->OnFade.Remove(this); }

    Engine::Node* node;
    TransitionFadePanel* fade;
    int covered = 0;
    bool nodeActiveAtFade = false;
};

TEST_F(FadeTest, CoversTheScreenAtHalfTheAnimationAndHidesItselfAfterTheRest) {
    fade->Show();
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_TRUE(fade->IsFading());
    // The checks straddle both deadlines: 0.48 s and 0.52 s around the midpoint, then 0.98 s and
    // 1.04 s around the end.
    Frames(24); // 0.48 s of the 1 s fade
    EXPECT_EQ(covered, 0);
    Frames(2);
    EXPECT_EQ(covered, 1);
    EXPECT_TRUE(nodeActiveAtFade);
    Frames(23);
    EXPECT_TRUE(node->ActiveSelf()) << "the second half still plays";
    Frames(3);
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_FALSE(fade->IsFading());
    EXPECT_EQ(covered, 1);
}

TEST_F(FadeTest, AShowDuringAFadeIsIgnoredAndTheNextFadeStartsAfresh) {
    fade->Show();
    Frames(10);
    fade->Show();
    // This outlasts the first fade, so a second midpoint set up by the ignored Show would have
    // raised the count to 2.
    Frames(60);
    EXPECT_EQ(covered, 1);
    EXPECT_FALSE(node->ActiveSelf());

    fade->Show();
    Frames(60);
    EXPECT_EQ(covered, 2);
}

TEST_F(FadeTest, APanelNotYetInitializedShowsNothing) {
    Engine::Node* other = GetScene().CreateNode("Uninitialized");
    other->SetActive(false);
    auto* panel = other->AddComponent<TransitionFadePanel>();
    panel->Show();
    EXPECT_FALSE(other->ActiveSelf());
    EXPECT_FALSE(panel->IsFading());
}

} // namespace
