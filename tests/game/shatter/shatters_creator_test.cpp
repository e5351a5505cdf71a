/*
 * Tests how a creator spawns shatters from a template, takes them back after a real-time delay and
 * reuses them through the pool. The fixture makes the brick template and a creator with a one
 * second delay. Each test then spawns with Create, steps frames of 0.02 s, and checks whether the
 * shatter is out or resting and whether its pieces are assembled again. Resetting, deactivating
 * the creator and spawning without a template are covered too.
 */
#include "shatter_test_support.h"

#include "game/effects/shatters_creator.h"

#include "log_capture.h"
#include "math_print.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Packages::Explosion::Shatter;
using Packages::Explosion::ShattersCreator;
using TestSupport::Near;
using TestSupport::SameRotation;

class Creator : public ShatterTest::ShatterScene {
protected:
    Creator() {
        brick = MakeShatterTemplate();
        creatorNode = GetScene().CreateNode("Shatters", world);
        // The node is inactive while the component gets its delay and template, so both are set by
        // the time it becomes active.
        creatorNode->SetActive(false);
        creator = creatorNode->AddComponent<ShattersCreator>();
        creator->hideDelay = 1.0f;
        creator->shatterBrick = brick;
        creatorNode->SetActive(true);
    }

    Shatter* brick;
    Engine::Node* creatorNode;
    ShattersCreator* creator;
};

TEST_F(Creator, AShardReturnedMidFlightIsAssembledAndKinematicAgainInRealTimeEvenInSlowMotion) {
    World().SetGravity({0, -9.81f, 0});
    GetScene().GetClock().SetTimeScale(0.2f);
    Shatter* shatter = creator->Create(nullptr, {0, 3, 5});
    ASSERT_NE(shatter, nullptr);
    EXPECT_EQ(shatter->GetNode().Parent(), creatorNode);
    EXPECT_TRUE(Near(shatter->GetNode().Position(), {0, 3, 5}));
    for (const auto& part : shatter->Parts()) {
        EXPECT_FALSE(part->IsKinematic()) << "set free";
        // Parent()[0] is the parent node itself. Comparing its address with the copy's root shows
        // that the part references point into the copy and not into the template.
        EXPECT_EQ(&part->GetNode().Parent()[0], &shatter->GetNode()) << "the copy's own pieces";
    }
    Frames(40);
    EXPECT_FALSE(shatter->IsResting());
    // 40 frames are 0.8 s of real time but 0.16 s of game time, a fall of about 0.13 m, well past
    // the 0.01 m asked for.
    EXPECT_LT(shatter->Parts()[0]->GetNode().LocalPosition().y, -0.01f) << "falling";
    EXPECT_EQ(creator->Shatters().size(), 1u);

    Frames(11); // one second of real time since the spawn, though only 0.2 s of game time
    EXPECT_TRUE(shatter->IsResting());
    EXPECT_TRUE(creator->Shatters().empty());
    EXPECT_EQ(LocalPositions(*shatter), (std::vector<Engine::Vec3>{{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}}));
    EXPECT_TRUE(SameRotation(shatter->Parts()[1]->GetNode().LocalRotation(), Engine::Quat::Euler(0, 30, 0)));
    EXPECT_TRUE(AllKinematicAtRest(*shatter));

    Shatter* again = creator->Create(nullptr, {4, 0, 0});
    EXPECT_EQ(again, shatter) << "reused";
    EXPECT_TRUE(Near(again->Parts()[2]->GetNode().Position(), {5, 0, 0})) << "assembled where it is spawned";
}

TEST_F(Creator, ResetPushesEveryShatterAtOnceAndNoLateReturnFires) {
    std::vector<Shatter*> out;
    for (int i = 0; i < 3; ++i) {
        out.push_back(creator->Create(nullptr, {static_cast<float>(i), 0, 0}));
    }
    // 0.2 s in, all three returns are still pending when Reset pushes the shatters.
    Frames(10);
    creator->Reset();
    for (Shatter* shatter : out) {
        EXPECT_TRUE(shatter->IsResting());
        EXPECT_TRUE(AllKinematicAtRest(*shatter));
    }
    EXPECT_TRUE(creator->Shatters().empty());

    creator->hideDelay = 5.0f; // only the new spawn's return is due, and much later
    Shatter* reused = creator->Create(nullptr, {0, 0, 0});
    EXPECT_EQ(reused, out[0]);
    // 60 frames are 1.2 s. The old returns were due 0.8 s after the Reset, so one that had
    // survived it would fire inside this wait, while the new one is due only after 5 s.
    Frames(60);
    EXPECT_FALSE(reused->IsResting()) << "an old return must not push the reused shatter";
    // Three went back and one was taken out again, which leaves two.
    EXPECT_EQ(pool->RestingCount("Brick"), 2u);
}

TEST_F(Creator, AMaterialIsKeptByLaterSpawnsWithoutOne) {
    auto stone = std::make_shared<Engine::Material>("Stone");
    Shatter* first = creator->Create(stone.get(), {0, 0, 0});
    Engine::Renderer* renderer = first->Parts()[0]->GetNode().GetComponent<Engine::Renderer>();
    EXPECT_EQ(renderer->GetSharedMaterial(), stone.get());
    creator->Reset();

    Engine::Node* spot = GetScene().CreateNode("Spot");
    spot->SetPosition({2, 0, 2});
    Shatter* second = creator->Create(spot);
    // Has to be the same copy, because renderer still points into the first shatter.
    ASSERT_EQ(second, first);
    EXPECT_EQ(renderer->GetSharedMaterial(), stone.get());
    EXPECT_TRUE(Near(second->GetNode().Position(), {2, 0, 2}));
}

TEST_F(Creator, ADeactivatedCreatorLeavesItsShattersOutUntilReset) {
    Shatter* shatter = creator->Create(nullptr, {0, 0, 0});
    creatorNode->SetActive(false);
    creatorNode->SetActive(true);
    // 1.2 s is past the one second delay, so neither the old return nor one restarted by the
    // reactivation has run. Reset still reaches the shatter.
    Frames(60);
    EXPECT_FALSE(shatter->IsResting()) << "its return ended with the deactivation";
    creator->Reset();
    EXPECT_TRUE(shatter->IsResting());
}

TEST_F(Creator, NothingIsSpawnedWithoutATemplate) {
    creator->shatterBrick = nullptr;
    TestSupport::LogCapture log;
    EXPECT_EQ(creator->Create(nullptr, {0, 0, 0}), nullptr);
    EXPECT_EQ(creator->Create(nullptr), nullptr);
    // One error for each of the two forms of Create.
    EXPECT_EQ(log.Errors().size(), 2u);
}

} // namespace
