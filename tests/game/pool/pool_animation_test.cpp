#include "pool_test_support.h"

#include "log_capture.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_graph_loader.h"
#include "game/pool/pool_animation.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using Pool::PoolAnimation;

// "Idle" is entered by default; "Burst" is the one-shot (a 1 s clip at double speed: 0.5 s a pass).
constexpr const char* kGraph = R"({"layers": [{"name": "Base", "states": [
    {"name": "Idle", "length": 3, "loop": true},
    {"name": "Burst", "length": 1, "speed": 2}]}]})";

// Runs an action once, inside the update phase of the next frame, as game code would.
class FrameAction : public Engine::Component {
public:
    void OnUpdate() override {
        if (action) {
            std::exchange(action, nullptr)();
        }
    }
    std::function<void()> action;
};

class PoolAnimationTest : public PoolTest::PoolScene {
protected:
    PoolAnimationTest() {
        Engine::AnimatorGraphLoadResult loaded =
            Engine::AnimatorGraphLoader().Parse(kGraph, "graphs/pop.json");
        EXPECT_TRUE(loaded) << loaded.error;
        Engine::Node* node = GetScene().CreateNode("Pop", world);
        node->SetActive(false);
        animator = node->AddComponent<Engine::Animator>(loaded.graph);
        animation = node->AddComponent<PoolAnimation>();
        animation->animator = animator;
        driver = GetScene().CreateNode("Driver")->AddComponent<FrameAction>();
    }
    // One frame in which the animation is shown and asked to play its one-shot state. The hide routine
    // reads the state on the next frame, after the animator has entered it.
    void FrameShowingBurst() {
        driver->action = [this] {
            animation->Show();
            animator->Play("Burst");
        };
        Frame();
    }
    bool Resting() const {
        return animation->IsResting() && !animation->GetNode().ActiveSelf() &&
               animation->GetNode().Parent() == free;
    }

    Engine::Animator* animator;
    PoolAnimation* animation;
    FrameAction* driver;
};

// Shown on frame 1: the routine reads the state on frame 2 (game time 0.04 s) and pushes once 0.5 s
// more have passed, on frame 27.
TEST_F(PoolAnimationTest, ShowReturnsItAfterTheLengthOfTheStatePlayingAfterOneFrame) {
    FrameShowingBurst();
    EXPECT_TRUE(animation->GetNode().ActiveInHierarchy());
    Frames(25);
    EXPECT_FALSE(animation->IsResting()) << "timed by Burst (0.5 s), not by the default state (3 s)";
    Frame();
    EXPECT_TRUE(Resting());
    EXPECT_EQ(pool->RestingCount("Pop"), 1u);
}

TEST_F(PoolAnimationTest, TakenFromThePoolItPlaysAndReturnsByItself) {
    FrameShowingBurst();
    animation->Hide();
    ASSERT_TRUE(Resting());

    // Something rests under "Pop", so the template is never copied.
    auto* templateAnimation = MakeTemplate<PoolAnimation>("Pop");
    driver->action = [&] {
        ASSERT_EQ(pool->PopOrCreate(templateAnimation, world), animation);
        animator->Play("Burst");
    };
    Frame();
    Frames(25);
    EXPECT_TRUE(animation->GetNode().ActiveSelf());
    Frame();
    EXPECT_TRUE(Resting());
}

TEST_F(PoolAnimationTest, HidePushesAtOnceAndAShowLeavesTheQueue) {
    FrameShowingBurst();
    Frames(10);
    animation->Hide();
    EXPECT_TRUE(Resting());

    FrameShowingBurst();
    EXPECT_FALSE(animation->IsResting());
    EXPECT_EQ(pool->RestingCount("Pop"), 0u);
    Frames(25);
    EXPECT_TRUE(animation->GetNode().ActiveSelf());
    Frame();
    EXPECT_TRUE(Resting());
    EXPECT_EQ(pool->RestingCount("Pop"), 1u);
}

// With the pool gone, Hide can only log and leave the animation shown; its pending hide is stopped all
// the same, so a pool made later never receives the animation while it is in use.
TEST_F(PoolAnimationTest, HideStopsThePendingHideEvenWhenThePushFails) {
    GetScene().Destroy(poolNode);
    Frame();
    FrameShowingBurst();
    TestSupport::LogCapture log;
    animation->Hide();
    EXPECT_EQ(log.Errors().size(), 1u);
    ASSERT_TRUE(animation->GetNode().ActiveSelf());

    GetScene().CreateNode("NextPool")->AddComponent<Pool::PoolManager>()->freeContainer = free;
    Frames(60); // past Burst's 0.5 s
    EXPECT_FALSE(animation->IsResting()) << "no stale hide pushed it";
    EXPECT_TRUE(animation->GetNode().ActiveSelf());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(PoolAnimationTest, StopHideWaiterKeepsItShown) {
    FrameShowingBurst();
    animation->StopHideWaiter();
    Frames(200); // past the lengths of both states
    EXPECT_FALSE(animation->IsResting());
    EXPECT_TRUE(animation->GetNode().ActiveSelf());
}

} // namespace

namespace {

// With nothing resting under its name, an animation template is copied whole: the copy's PoolAnimation
// points at the copy's own animator, which shares the template's graph.
TEST_F(PoolAnimationTest, ATemplateIsCopiedWithItsOwnAnimatorWhenNothingRests) {
    auto* sparkTemplate = MakeTemplate<PoolAnimation>("Spark");
    auto* templateAnimator = sparkTemplate->GetNode().AddComponent<Engine::Animator>(animator->Graph());
    sparkTemplate->animator = templateAnimator;

    PoolAnimation* copy = nullptr;
    driver->action = [&] { copy = pool->PopOrCreate(sparkTemplate, world); };
    Frame();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, sparkTemplate);
    EXPECT_EQ(copy->GetNode().Name(), "Spark");
    ASSERT_TRUE(copy->animator);
    EXPECT_EQ(copy->animator.Get(), copy->GetNode().GetComponent<Engine::Animator>());
    EXPECT_EQ(copy->animator->Graph(), animator->Graph());
}

} // namespace
