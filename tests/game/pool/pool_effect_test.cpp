/*
 * Checks when a particle effect goes back to the pool by counting fixed frames after it is taken
 * or shown. Effects come either as copies of the fixture's template or as nodes placed in the
 * scene, and both end up in queues chosen by name. Showing starts the particle system and a timed
 * return; hiding returns the effect at once, and the tests check that a timer from an earlier
 * showing has no effect on a later one.
 */
#include "pool_test_support.h"

#include "engine/render/particle_system.h"
#include "game/pool/pool_effect.h"
#include "log_capture.h"
#include "math_print.h"

#include <gtest/gtest.h>

namespace {

using Engine::ParticleSystem;
using Engine::Quat;
using Pool::PoolEffect;

// Frames are 0.02 s, so an effect with a one-second cycle taken before a frame goes back on the 50th.
constexpr int kFramesPerSecond = 50;

class PoolEffectTest : public PoolTest::PoolScene {
protected:
    PoolEffectTest() { burst = MakeEffectTemplate("Burst", 1.0f); }

    // The system is added to the template's own node, so a copy must redirect the reference to its
    // own system instead of sharing the template's.
    PoolEffect* MakeEffectTemplate(std::string name, float duration) {
        auto* effect = MakeTemplate<PoolEffect>(std::move(name));
        effect->particleSystem = AddSystem(effect->GetNode(), duration);
        return effect;
    }
    // An effect placed in the level rather than made by the pool (a tree's own burst): inactive until
    // it is shown.
    PoolEffect* MakeSceneEffect(std::string name, float duration, Engine::Node* parent) {
        // The node is deactivated before its components are added, so they join a node that is
        // already inactive.
        Engine::Node* node = GetScene().CreateNode(std::move(name), parent);
        node->SetActive(false);
        auto* effect = node->AddComponent<PoolEffect>();
        effect->particleSystem = AddSystem(*node, duration);
        return effect;
    }
    static ParticleSystem* AddSystem(Engine::Node& node, float duration) {
        auto* system = node.AddComponent<ParticleSystem>();
        system->SetDuration(duration);
        // With looping off, one duration is one whole cycle, which is the time the tests count in
        // frames.
        system->SetLoop(false);
        return system;
    }
    PoolEffect* Take() { return pool->PopOrCreate(burst, {0, 1, 0}, Quat::Identity(), world); }
    // All three must hold: the pool's mark, the node's own active flag and the parent. ActiveSelf
    // is used because ActiveInHierarchy would also be false under an inactive parent.
    bool Resting(const PoolEffect* effect) const {
        return effect->IsResting() && !effect->GetNode().ActiveSelf() && effect->GetNode().Parent() == free;
    }

    PoolEffect* burst;
};

TEST_F(PoolEffectTest, ATakenEffectPlaysItsOwnSystemAndGoesBackAfterOneCycle) {
    PoolEffect* effect = Take();
    ASSERT_NE(effect, nullptr);
    ParticleSystem* system = effect->particleSystem.Get();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(&system->GetNode(), &effect->GetNode()) << "the copy's reference points into the copy";
    EXPECT_FLOAT_EQ(system->Duration(), 1.0f);
    EXPECT_TRUE(system->IsPlaying());

    // 49 frames are 0.98 s, just short of the cycle; the single frame after them reaches 1.0 s.
    Frames(kFramesPerSecond - 1);
    EXPECT_FALSE(effect->IsResting());
    EXPECT_TRUE(effect->GetNode().ActiveSelf());
    Frame();
    EXPECT_TRUE(Resting(effect));
    EXPECT_EQ(pool->RestingCount("Burst"), 1u);

    // Getting the same object back also keeps the system pointer above valid for the checks that
    // follow.
    ASSERT_EQ(Take(), effect) << "reused";
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_FLOAT_EQ(system->Time(), 0.0f) << "plays from the start again";
    Frames(kFramesPerSecond);
    EXPECT_TRUE(Resting(effect)) << "and goes back again";
}

TEST_F(PoolEffectTest, ShowWhilePlayingRestartsAndReturnsOneDurationAfterTheLastShow) {
    PoolEffect* effect = Take();
    Frames(30);
    EXPECT_NEAR(effect->particleSystem->Time(), 0.6f, 1e-3f);

    effect->Show();
    EXPECT_FLOAT_EQ(effect->particleSystem->Time(), 0.0f);
    EXPECT_TRUE(effect->particleSystem->IsPlaying());
    // The original return was due 20 frames after the second Show. Still being out after 49 frames
    // shows that only the new timer counts.
    Frames(kFramesPerSecond - 1);
    EXPECT_FALSE(effect->IsResting()) << "the first hide routine was replaced";
    Frame();
    EXPECT_TRUE(Resting(effect));
    EXPECT_EQ(pool->RestingCount("Burst"), 1u);
}

TEST_F(PoolEffectTest, HidePushesAtOnceAndTheOldHideRoutineNeverPushesAgain) {
    PoolEffect* effect = Take();
    Frames(10);
    effect->Hide();
    EXPECT_TRUE(Resting(effect));
    effect->Hide();
    EXPECT_EQ(pool->RestingCount("Burst"), 1u) << "hiding a resting effect pushes nothing more";

    // Taken again 0.2 s in: the first routine would have fired at 1.0 s, the new one fires at 1.2 s.
    ASSERT_EQ(Take(), effect);
    // These 40 frames end 1.0 s after the first take, when the abandoned routine would have been
    // due. Ten more complete the 50 frames of the second showing.
    Frames(kFramesPerSecond - 10);
    EXPECT_FALSE(effect->IsResting());
    EXPECT_TRUE(effect->GetNode().ActiveSelf());
    Frames(10);
    EXPECT_TRUE(Resting(effect));
}

TEST_F(PoolEffectTest, ASceneEffectOnceShownEndsUpRestingUnderItsOwnName) {
    Engine::Node* tree = GetScene().CreateNode("Tree", world);
    tree->SetPosition({2, 0, 30});
    PoolEffect* effect = MakeSceneEffect("TreeBurst", 0.5f, tree);

    effect->Show();
    EXPECT_TRUE(effect->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(effect->particleSystem->IsPlaying());
    Frames(kFramesPerSecond / 2);
    EXPECT_TRUE(Resting(effect));
    EXPECT_EQ(effect->Group(), "TreeBurst");
    EXPECT_EQ(pool->RestingCount("TreeBurst"), 1u);
    // The effect was never moved from its parent's origin, so keeping its world position through
    // the change of parent leaves it at the tree's place.
    EXPECT_TRUE(TestSupport::Near(effect->Position(), {2, 0, 30})) << "it left its parent where it was";
}

TEST_F(PoolEffectTest, ShowingARestingEffectTakesItOutOfItsQueue) {
    // The name equals the template's, so this placed effect shares the queue that Take draws from.
    PoolEffect* effect = MakeSceneEffect("Burst", 1.0f, world);
    effect->Show();
    effect->Hide();
    ASSERT_EQ(pool->RestingCount("Burst"), 1u);

    effect->Show();
    EXPECT_FALSE(effect->IsResting());
    EXPECT_EQ(pool->RestingCount("Burst"), 0u);
    EXPECT_TRUE(effect->GetNode().ActiveInHierarchy());
    PoolEffect* other = Take();
    EXPECT_NE(other, effect) << "an effect on show is not handed to anyone else";

    // Both effects were shown in the same frame with a one-second cycle, so they return together.
    Frames(kFramesPerSecond);
    EXPECT_TRUE(Resting(effect));
    EXPECT_TRUE(Resting(other));
    EXPECT_EQ(pool->RestingCount("Burst"), 2u);
}

TEST_F(PoolEffectTest, UpdateColorSetsTheStartColourFromEightBitChannels) {
    PoolEffect* effect = Take();
    // Channels are divided by 255: 51 / 255 = 0.2 and 102 / 255 = 0.4.
    effect->UpdateColor({255, 51, 0, 102});
    const Engine::ColorRGBA color = effect->particleSystem->StartColor();
    EXPECT_FLOAT_EQ(color.r, 1.0f);
    EXPECT_FLOAT_EQ(color.g, 0.2f);
    EXPECT_FLOAT_EQ(color.b, 0.0f);
    EXPECT_FLOAT_EQ(color.a, 0.4f);
}

TEST_F(PoolEffectTest, AnEffectWithoutAParticleSystemIsLoggedAndGoesBackOnTheNextFrame) {
    Engine::Node* node = GetScene().CreateNode("Bare", world);
    auto* effect = node->AddComponent<PoolEffect>();
    // The capture has to exist before Show, which logs the error at once.
    TestSupport::LogCapture log;
    effect->Show();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("'Bare'"), std::string::npos) << log.Errors()[0];
    Frame();
    EXPECT_TRUE(Resting(effect));
}

} // namespace
