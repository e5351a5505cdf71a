/*
 * Tests the animated labels of the UI: pooled flying texts that go back when their animator state
 * ends, and texts that pop up by a scale recipe and hide themselves when it ends. The fixture owns
 * one recipe of 0.4 s and has builders for a flying text template and a perfect text. Tests show
 * or hide a text, step frames of 0.02 s and check its visibility, scale, wording and place in the
 * pool.
 */
#include "ui_test_support.h"

#include "game/ui/animated_text.h"
#include "game/ui/animated_tween_text.h"
#include "game/ui/perfect_animated_text.h"
#include "game/ui/perfect_scale_animation.h"

#include "log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using Packages::AnimatedText::Scripts::AnimatedText;
using Packages::AnimatedText::Scripts::AnimatedTweenText;
using Packages::AnimatedText::Scripts::PerfectAnimatedText;
using Packages::AnimatedText::Scripts::PerfectScaleAnimation;

class AnimatedTexts : public UiTest::UiScene {
protected:
    AnimatedTexts() {
        // 0 → 1.2 in 0.2 s, then → 1 in 0.2 s.
        recipe = std::make_shared<PerfectScaleAnimation>();
        recipe->from = 0.0f;
        // At 0.02 s a frame each step lasts 10 frames, so the recipe ends around frame 20.
        recipe->steps = {{1.2f, 0.2f, Engine::Ease::OutQuad}, {1.0f, 0.2f, Engine::Ease::Linear}};
    }

    // The animator and the label are added before the AnimatedText that works with them. The state
    // the animator plays lasts half a second, which is what times the text's return.
    AnimatedText* MakeFlyingTextTemplate() {
        Engine::Node* root = GetScene().CreateNodeForBuild("FlyingText");
        root->AddComponent<Engine::Animator>(graph);
        root->AddComponent<Engine::Text>();
        return root->AddComponent<AnimatedText>();
    }

    // Built inactive so the designer fields are in place before the component is created.
    PerfectAnimatedText* MakePerfectText(std::vector<std::string> words,
                                         std::vector<Engine::ColorRGBA8> colors) {
        Engine::Node* node = GetScene().CreateNode("Perfect", world);
        node->SetActive(false);
        text = node->AddComponent<Engine::Text>();
        text->SetText("Nice");
        auto* perfect = node->AddComponent<PerfectAnimatedText>();
        perfect->words = std::move(words);
        perfect->colors = std::move(colors);
        // A plain pointer: the fixture's shared_ptr owns the recipe and keeps it alive for the
        // text.
        perfect->animation = recipe.get();
        perfect->multiplierColor = {255, 128, 0, 255};
        perfect->multiplierSize = 60;
        node->SetActive(true);
        return perfect;
    }

    std::shared_ptr<PerfectScaleAnimation> recipe;
    Engine::Text* text = nullptr;
};

TEST_F(AnimatedTexts, AFlyingTextGoesBackAfterItsStateAndIsReusedByTheNextOne) {
    AnimatedText* flyingTemplate = MakeFlyingTextTemplate();
    AnimatedText* first = pool->PopOrCreate(flyingTemplate, world);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, flyingTemplate);
    // 20 frames are 0.4 s and the 10 after them make 0.6 s, so the two checks lie on either side
    // of the half second.
    Frames(20);
    EXPECT_TRUE(first->GetNode().ActiveSelf()) << "still flying within its half second";
    Frames(10);
    EXPECT_TRUE(first->IsResting());
    EXPECT_FALSE(first->GetNode().ActiveSelf());
    EXPECT_EQ(first->GetNode().Parent(), free);

    AnimatedText* second = pool->PopOrCreate(flyingTemplate, world);
    EXPECT_EQ(second, first) << "no new copy";
    EXPECT_EQ(pool->RestingCount("FlyingText"), 0u);
    Frames(30);
    EXPECT_TRUE(second->IsResting()) << "and it goes back again";
}

TEST_F(AnimatedTexts, HidingAFlyingTextStopsItsReturnAndShowingItAgainLeavesThePool) {
    AnimatedText* text = pool->PopOrCreate(MakeFlyingTextTemplate(), world);
    Frames(5);
    text->Hide();
    EXPECT_FALSE(text->GetNode().ActiveSelf());
    // 0.8 s, well past the end of the state, so a return that was still running would have pushed
    // the text by now.
    Frames(40);
    EXPECT_FALSE(text->IsResting()) << "hidden, not given back";

    text->Push();
    ASSERT_TRUE(text->IsResting());
    // Show on a resting text has to take it out of the pool's queue. Were it left there, the pool
    // could hand out a text that is on screen, and the next return would queue it a second time.
    text->Show();
    EXPECT_FALSE(text->IsResting()) << "in use again";
    EXPECT_EQ(pool->RestingCount("FlyingText"), 0u);
    Frames(30);
    EXPECT_TRUE(text->IsResting());
    EXPECT_EQ(pool->RestingCount("FlyingText"), 1u) << "queued once";
}

TEST_F(AnimatedTexts, ScaleRecipeStartsFromItsFromScaleAndPlaysItsSteps) {
    Engine::Node* item = GetScene().CreateNode("Item");
    bool completed = false;
    recipe->Use(item).OnComplete([&] { completed = true; });
    Frame();
    // After one frame the first step is a tenth through: OutQuad gives 0.19, and 1.2 * 0.19 is
    // about 0.23. A start from the node's own scale of 1 would fail here.
    EXPECT_LT(item->LocalScale().x, 0.5f) << "from 0";
    Frames(9);
    EXPECT_NEAR(item->LocalScale().x, 1.2f, 1e-3f);
    EXPECT_FALSE(completed);
    // One frame more than the second step needs, so that rounding in the summed time cannot leave
    // the recipe unfinished.
    Frames(11);
    EXPECT_NEAR(item->LocalScale().x, 1.0f, 1e-3f);
    EXPECT_TRUE(completed);

    TestSupport::LogCapture log;
    // Without a node there is nothing to scale: the call logs an error and hands back a tween that
    // is not active.
    EXPECT_FALSE(recipe->Use(nullptr).IsActive());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(AnimatedTexts, AKilledRecipeDoesNotHideTheNextShow) {
    Engine::Node* node = GetScene().CreateNode("Pop", world);
    node->SetActive(false);
    auto* pop = node->AddComponent<AnimatedTweenText>();
    pop->animation = recipe.get();
    pop->Show();
    Frames(15);
    pop->Hide();
    EXPECT_FALSE(node->ActiveSelf());

    pop->Show();
    // 0.6 s after the first Show but only 0.3 s after the second. The first recipe would have
    // ended in this wait, the second has 0.1 s to go.
    Frames(15);
    EXPECT_TRUE(node->ActiveSelf()) << "the first recipe's end (at 0.4 s) must not hide the second show";
    Frames(10);
    EXPECT_FALSE(node->ActiveSelf()) << "the second recipe's own end hides it";
    EXPECT_NEAR(node->LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(AnimatedTexts, APerfectTextShowsAWordAndAMultiplierFromTwoOn) {
    PerfectAnimatedText* perfect = MakePerfectText({"Perfect"}, {{10, 200, 30, 255}});
    // Two hex digits a channel in the order red, green, blue, alpha: 255, 128, 0, 255 gives FF,
    // 80, 00, FF.
    EXPECT_EQ(perfect->HexColor(), "FF8000FF");
    EXPECT_EQ(text->GetText(), "Perfect") << "shown once on creation";
    EXPECT_EQ(text->Color(), (Engine::ColorRGBA8{10, 200, 30, 255}.ToColor()));

    struct Case {
        int multiplier;
        const char* text;
        const char* plain;
    };
    // The multiplier is added from 2 on; 1 and 0 show the bare word. Its markup carries the size
    // and colour set in MakePerfectText, and PlainText is the same text without the tags.
    const Case cases[] = {
        {1, "Perfect", "Perfect"},
        {0, "Perfect", "Perfect"},
        {2, "Perfect<size=60><color=#FF8000FF> x2</color></size>", "Perfect x2"},
        {3, "Perfect<size=60><color=#FF8000FF> x3</color></size>", "Perfect x3"},
        {12, "Perfect<size=60><color=#FF8000FF> x12</color></size>", "Perfect x12"},
    };
    for (const Case& c : cases) {
        // The same text is shown again each time without hiding it first, so a multiplier left
        // over from the case before would show up as a doubled one.
        perfect->Show(c.multiplier);
        EXPECT_EQ(text->GetText(), c.text) << c.multiplier;
        EXPECT_EQ(text->PlainText(), c.plain) << c.multiplier;
        EXPECT_TRUE(perfect->GetNode().ActiveSelf());
    }
    Frames(21);
    EXPECT_FALSE(perfect->GetNode().ActiveSelf()) << "hides itself when the recipe ends";
}

TEST_F(AnimatedTexts, APerfectTextDrawsFromItsListsAndSkipsEmptyOnes) {
    PerfectAnimatedText* perfect = MakePerfectText({"Great", "Awesome", "Perfect"}, {});
    std::set<std::string> seen;
    // The word is drawn at random. With even draws, the chance that 60 of them miss one of the
    // three words is below one in a billion.
    for (int i = 0; i < 60; ++i) {
        perfect->Show();
        seen.insert(text->GetText());
        EXPECT_EQ(text->Color(), Engine::ColorRGBA::White()) << "no colours: the text keeps its own";
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Great", "Awesome", "Perfect"}));

    // With no words to draw from, the label's present text serves as the word and the multiplier
    // is added to it.
    perfect->words.clear();
    text->SetText("Kept");
    perfect->Show(2);
    EXPECT_EQ(text->PlainText(), "Kept x2");
}

} // namespace
