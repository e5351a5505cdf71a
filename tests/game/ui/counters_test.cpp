/*
 * Tests the counters that climb towards a target one number at a time, the spawner that shows them
 * over a point in the world, and the hint finger's path. The helpers build views and counter
 * templates on the fixture's animator graph. A count runs over frames, delayFrames for each
 * number, while a spawned counter's animation decides when it goes back to the pool. Several tests
 * therefore check what happens when a counter is stopped, returned or reused while its count is
 * still running.
 */
#include "ui_test_support.h"

#include "game/ui/counter.h"
#include "game/ui/counter_spawner.h"
#include "game/ui/counter_view.h"
#include "game/ui/lemniscate_of_bernoulli.h"
#include "game/ui/multiplier_counter.h"

#include "log_capture.h"
#include "math_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Ui::Components::Counter;
using Ui::Components::CounterSpawner;
using Ui::Components::CounterView;
using Ui::Components::MultiplierCounter;

class Counters : public UiTest::UiScene {
protected:
    // A view with its label and pulse animator under parent (a template root when building one).
    static CounterView* AddView(Engine::Scene& scene, Engine::Node* parent, bool forBuild,
                                const std::shared_ptr<const Engine::AnimatorGraph>& graph) {
        // A template's view is made as a build node like its root; a view used directly is an
        // ordinary scene node.
        Engine::Node* node =
            forBuild ? scene.CreateNodeForBuild("View", parent) : scene.CreateNode("View", parent);
        auto* view = node->AddComponent<CounterView>();
        view->count = node->AddComponent<Engine::Text>();
        view->animator = node->AddComponent<Engine::Animator>(graph);
        return view;
    }
    Counter* MakeCounterTemplate(std::string name, std::string prefix) {
        Engine::Node* root = GetScene().CreateNodeForBuild(std::move(name));
        root->AddComponent<Engine::Animator>(graph);
        auto* counter = root->AddComponent<Counter>();
        counter->prefix = std::move(prefix);
        // Each number stays for two frames, which the expected frame lists and frame counts below
        // rely on.
        counter->delayFrames = 2;
        counter->view = AddView(GetScene(), root, true, graph);
        return counter;
    }
    static std::string Shown(const Counter* counter) { return counter->view->count->GetText(); }
};

TEST_F(Counters, AMultiplierRaisedThreeTimesAtOnceClimbsOneStepPerDelay) {
    Engine::Node* node = GetScene().CreateNode("Multiplier", world);
    auto* multiplier = node->AddComponent<MultiplierCounter>();
    multiplier->delayFrames = 3;
    multiplier->prefix = "x";
    multiplier->view = AddView(GetScene(), node, false, graph);
    Engine::Text* label = multiplier->view->count.Get();

    multiplier->Activate();
    // The multiplier starts at 1, which is not shown; the first label is the 2.
    EXPECT_EQ(label->GetText(), "");
    multiplier->IncreaseMultiplier();
    multiplier->IncreaseMultiplier();
    multiplier->IncreaseMultiplier();
    std::vector<std::string> frames;
    // Three raises at once set the target to 4, but the label still passes every number: x2 in
    // frames 1 to 3, x3 in frames 4 to 6, and x4 from frame 7 on.
    for (int i = 0; i < 10; ++i) {
        Frame();
        frames.push_back(label->GetText());
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"x2", "x2", "x2", "x3", "x3", "x3", "x4", "x4", "x4", "x4"}));

    multiplier->Deactivate();
    // The label has already reached the target, so these frames let the deactivated count end. The
    // raise after them has nothing left to show it.
    Frames(2);
    multiplier->IncreaseMultiplier();
    Frames(5);
    EXPECT_EQ(label->GetText(), "x4") << "deactivated and caught up: the count has ended";
}

TEST_F(Counters, AShowAfterACountUpEndsTheDeactivatedCountInsteadOfWaitingForEver) {
    Engine::Node* node = GetScene().CreateNode("Multiplier", world);
    auto* multiplier = node->AddComponent<MultiplierCounter>();
    multiplier->delayFrames = 1;
    multiplier->view = AddView(GetScene(), node, false, graph);
    multiplier->Activate();
    multiplier->IncreaseMultiplier();
    multiplier->IncreaseMultiplier();
    // One frame a number, so the count has reached its target of 3 by now.
    Frames(3);
    multiplier->Deactivate();
    multiplier->Show(); // the target drops back to 1 below the shown 3
    Frames(2);
    // Three raises take the target from 1 to 4, above the 3 the old count had reached. If that
    // count were still alive it would go on from there and write into the label.
    for (int i = 0; i < 3; ++i) {
        multiplier->IncreaseMultiplier();
    }
    Frames(3);
    EXPECT_EQ(multiplier->view->count->GetText(), "") << "the old count ended; nothing counts the new target";
}

TEST_F(Counters, ACounterCountsUpToItsCountAndEndsBelowOne) {
    struct Case {
        int count;
        std::vector<std::string> shown; // after each frame, from the frame of AddAnimated on
    };
    // A count of 3 keeps each number for two frames and then stays on +3. Counts below 1 write
    // nothing at all.
    const Case cases[] = {
        {3, {"+1", "+1", "+2", "+2", "+3", "+3", "+3"}},
        {1, {"+1", "+1", "+1"}},
        {0, {"", ""}},
        {-4, {"", ""}},
    };
    Counter* counterTemplate = MakeCounterTemplate("PlusCounter", "+");
    for (const Case& c : cases) {
        Counter* counter = pool->PopOrCreate(counterTemplate, world);
        // The pool hands the same counter out again with its last text, and the cases of 0 and -4
        // would then find an old number instead of an empty label.
        counter->view->count->SetText("");
        counter->AddAnimated(c.count);
        // The first entry is read before any frame, as AddAnimated shows the first number at once.
        std::vector<std::string> shown{Shown(counter)};
        for (size_t i = 1; i < c.shown.size(); ++i) {
            Frame();
            shown.push_back(Shown(counter));
        }
        EXPECT_EQ(shown, c.shown) << c.count;
        counter->Push();
    }
}

TEST_F(Counters, SpawnedCountersFollowTheirPointAndGoBackWhenTheirAnimationEnds) {
    Engine::Node* spawnerNode = GetScene().CreateNode("Counters", world);
    // Inactive until both templates are set, so the spawner becomes active with its fields
    // complete.
    spawnerNode->SetActive(false);
    auto* spawner = spawnerNode->AddComponent<CounterSpawner>();
    spawner->plusCounter = MakeCounterTemplate("PlusCounter", "+");
    spawner->minusCounter = MakeCounterTemplate("MinusCounter", "-");
    spawnerNode->SetActive(true);

    Engine::Node* tree = GetScene().CreateNode("Tree");
    tree->SetPosition({1, 0, 4});
    Counter* plus = spawner->ShowPlusCounter(tree, 2);
    Counter* minus = spawner->ShowMinusCounter(tree, 1);
    ASSERT_NE(plus, nullptr);
    ASSERT_NE(minus, nullptr);
    EXPECT_EQ(plus->GetNode().Parent(), spawnerNode);
    // No frame has run yet: the counter has to be placed on the point's screen position by the
    // spawning call itself.
    EXPECT_TRUE(TestSupport::Near(plus->GetNode().Position(), camera->WorldToScreenPoint(tree->Position())));
    EXPECT_EQ(Shown(plus), "+1");
    EXPECT_EQ(Shown(minus), "-1");
    EXPECT_EQ(spawner->Counters().size(), 2u);

    // Moved while the counters are out, so a position taken only once at the spawn would fail the
    // next check.
    tree->SetPosition({-2, 1, 6});
    Frames(3);
    EXPECT_TRUE(
        TestSupport::Near(plus->GetNode().Position(), camera->WorldToScreenPoint(tree->Position()), 1e-2f))
        << "follows its point";
    EXPECT_EQ(Shown(plus), "+2");

    Frames(25); // one frame, then the half-second state
    EXPECT_TRUE(plus->IsResting());
    EXPECT_TRUE(minus->IsResting());
    EXPECT_TRUE(spawner->Counters().empty());
    // A listener left on a pooled counter would be joined by another at its next spawn, and one
    // finish would then be handled twice.
    EXPECT_FALSE(plus->Finished.HasListeners()) << "unsubscribed";

    Counter* again = spawner->ShowPlusCounter(tree, 1);
    EXPECT_EQ(again, plus) << "reused from the pool";
}

TEST_F(Counters, ACountStillRunningWhenItsCounterGoesBackDoesNotWriteIntoTheNextUse) {
    auto* spawner = GetScene().CreateNode("Counters", world)->AddComponent<CounterSpawner>();
    spawner->plusCounter = MakeCounterTemplate("PlusCounter", "+");
    Engine::Node* tree = GetScene().CreateNode("Tree");
    Counter* counter = spawner->ShowPlusCounter(tree, 100); // 200 frames of counting, 26 of animation
    // The animation ends after 26 frames, when the count has reached only about 15 of 100, so the
    // counter goes back with its count unfinished.
    Frames(30);
    ASSERT_TRUE(counter->IsResting());
    ASSERT_EQ(spawner->ShowPlusCounter(tree, 1), counter);
    // At two frames a number the old count would write about five times in this wait. The new use
    // asks for 1 only, so anything but +1 comes from the old count.
    Frames(10);
    EXPECT_EQ(Shown(counter), "+1");
}

TEST_F(Counters, DisablingTheSpawnerPutsEveryCounterBack) {
    auto* spawner = GetScene().CreateNode("Counters", world)->AddComponent<CounterSpawner>();
    spawner->plusCounter = MakeCounterTemplate("PlusCounter", "+");
    Engine::Node* tree = GetScene().CreateNode("Tree");
    std::vector<Counter*> out;
    for (int i = 0; i < 3; ++i) {
        out.push_back(spawner->ShowPlusCounter(tree, 5));
    }
    Frame();
    // The counters are in the middle of their count and animation here. Deactivating the spawner
    // has to push them and drop their listeners at once, without another frame.
    spawner->GetNode().SetActive(false);
    for (Counter* counter : out) {
        EXPECT_TRUE(counter->IsResting());
        EXPECT_FALSE(counter->Finished.HasListeners());
    }
    EXPECT_TRUE(spawner->Counters().empty());
    EXPECT_EQ(pool->RestingCount("PlusCounter"), 3u);
    // Longer than the 26 frames of an animation, so a finish still on its way would arrive in this
    // wait and raise the resting count.
    Frames(40);
    EXPECT_EQ(pool->RestingCount("PlusCounter"), 3u) << "no late finish pushes them again";

    TestSupport::LogCapture log;
    // The spawner is active again, so the null and the single error come from the missing template
    // and not from the spawner being off.
    spawner->GetNode().SetActive(true);
    EXPECT_EQ(spawner->ShowMinusCounter(tree, 1), nullptr) << "no minus template";
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(Counters, TheHintFingerTracesALemniscateThroughBothLobes) {
    Engine::Node* hint = GetScene().CreateNode("Hint", world);
    Engine::Node* fingerNode = GetScene().CreateNode("Finger", hint);
    auto* lemniscate = hint->AddComponent<Ui::Components::LemniscateOfBernoulli>();
    lemniscate->finger = fingerNode->AddComponent<Engine::RectTransform>();
    lemniscate->frequency = 2.0f;
    const float a = lemniscate->lineScaleX;
    // The equation below uses one size for both axes, so it holds only while the two line scales
    // are equal.
    ASSERT_EQ(a, lemniscate->lineScaleY);

    float minX = 0.0f, maxX = 0.0f;
    for (int i = 0; i < 200; ++i) {
        Frame();
        const Engine::Vec3 p = fingerNode->LocalPosition();
        const float r2 = p.x * p.x + p.y * p.y;
        // The lemniscate's equation, (x² + y²)² = a²(x² - y²), checked at every frame. It shows
        // that the finger stays on the curve but not how far it travels, which is what minX and
        // maxX are for.
        EXPECT_NEAR(r2 * r2, a * a * (p.x * p.x - p.y * p.y), 1e-3f) << i;
        EXPECT_EQ(p.z, 0.0f);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    // On the x axis, where y is 0, the equation gives x = a and x = -a: the tips of the two lobes.
    // Coming within 0.01 of both shows that the finger runs through each lobe to its end.
    EXPECT_NEAR(maxX, a, 0.01f);
    EXPECT_NEAR(minX, -a, 0.01f);
}

} // namespace
