#include "engine/animation/animator.h"
#include "game/character/animator_hash.h"
#include "game/character/attack_controller.h"
#include "game/character/behaviour_step.h"
#include "game/character/deal_damage_info.h"
#include "game/character/enemy_behaviour_ai_pattern.h"
#include "game/character/enemy_move_controller.h"
#include "game/character/enemy_step_target_finder.h"
#include "game/character/unit_event_channel.h"
#include "rival_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace RivalTests {
namespace {

using Gameplay::Character::BehaviourStep;
using Gameplay::Character::DealDamageInfo;
using Gameplay::Character::EnemyBehaviourAiPattern;
using Gameplay::Character::SortObstacleMethod;
using Gameplay::Obstacles::Obstacle;

// One rival at the start of the left lane, its own pattern, and what it does as it happens.
class RivalStatesTest : public RivalLevel {
protected:
    RivalStatesTest() {
        BuildCourse();
        rival = SpawnRival({-4, 0, 0});
        pattern.steps = {BehaviourStep{1.0f, 0.0f, {0.5f, 0.5f}, {0.3f, 0.3f}, {SortObstacleMethod::Min}}};
        rival->LoadBehaviour(&pattern, nullptr, false);
        rival->EventChannel()->DamageDealt.Add(this, [this](const DealDamageInfo& info) {
            hits.push_back({info.TakeDamageObject.Get(), info.Damage, info.Multiplied, Time()});
        });
    }

    struct Hit {
        Obstacle* tree;
        int damage;
        bool multiplied;
        float time;
    };

    float Time() const { return static_cast<float>(frames) * 0.02f; }
    // The depth, from the start line, at which the rival's shipped finder looks for its first row.
    float FirstRow() const { return rival->TargetFinder()->distance; }
    void Run(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
            ++frames;
        }
    }
    // The race begins: "Start", then "Move" on a later frame, as the game's flow does.
    void StartRace() {
        rival->StartGame();
        Run(1);
        rival->Activate();
        Run(1);
    }
    bool InState(const char* state) const {
        return rival->StateMachine()->Animator()->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // Runs until the condition holds, at most `limit` frames; false when it never did.
    template <typename F> bool RunUntil(F condition, int limit = 3000) {
        for (int i = 0; i < limit && !condition(); ++i) {
            Run(1);
        }
        return condition();
    }

    Gameplay::Character::Enemy* rival = nullptr;
    EnemyBehaviourAiPattern pattern;
    std::vector<Hit> hits;
    int frames = 0;
};

class RivalCritTest : public RivalStatesTest, public ::testing::WithParamInterface<float> {};

TEST_P(RivalCritTest, OnlyHitsAfterTheFirstOnATreeMayBeCriticalAndACriticalOneIsDouble) {
    const float critChance = GetParam();
    pattern.steps[0].critChance = critChance;
    // Two trees one behind the other, so the second starts with a first hit again.
    Obstacle* near = AddTree({-4, 0, FirstRow()}, 6);
    Obstacle* far = AddTree({-4, 0, FirstRow() + 6.5f}, 6); // the next row, seen from the first one
    StartRace();
    ASSERT_TRUE(RunUntil([&] { return !far->IsAlive(); })) << "the rival never felled both trees";
    const int damage = rival->AttackController()->damage;
    bool firstOnTree = true;
    Obstacle* previous = nullptr;
    for (const Hit& hit : hits) {
        firstOnTree = hit.tree != previous;
        previous = hit.tree;
        const bool critical = !firstOnTree && critChance >= 1.0f;
        EXPECT_EQ(hit.multiplied, critical) << "at " << hit.time;
        EXPECT_EQ(hit.damage, critical ? 2 * damage : damage) << "at " << hit.time;
    }
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().tree, near);
    EXPECT_EQ(hits.back().tree, far);
}

INSTANTIATE_TEST_SUITE_P(CritChances, RivalCritTest, ::testing::Values(0.0f, 1.0f));

TEST_F(RivalStatesTest, TheFellingHitLosesTheTargetAndTheRivalWalksOnAfterThePause) {
    Obstacle* tree = AddTree({-4, 0, FirstRow()}, 4);
    StartRace();
    ASSERT_TRUE(RunUntil([&] { return InState("Attack"); }));
    std::vector<std::string> order;
    // Keyed by the list: the fixture already listens to the channel under its own key.
    rival->TargetFinder()->Lost.Add(&order, [&](Obstacle*) { order.push_back("lost"); });
    rival->EventChannel()->DamageDealt.Add(&order, [&](const DealDamageInfo& info) {
        if (!info.TakeDamageObject->IsAlive()) {
            order.push_back("felling hit");
        }
    });
    ASSERT_TRUE(RunUntil([&] { return !tree->IsAlive(); }));
    const float felledAt = Time();
    EXPECT_EQ(order, (std::vector<std::string>{"felling hit", "lost"}));
    EXPECT_FALSE(rival->Animation()->Animator()->GetBool(Gameplay::Character::AnimatorHash::Attack));
    EXPECT_TRUE(InState("Attack"));
    ASSERT_TRUE(RunUntil([&] { return InState("Move"); }));
    EXPECT_GE(Time() - felledAt, pattern.steps[0].delayAfterDestroy.min - 0.001f);
    EXPECT_LE(Time() - felledAt, pattern.steps[0].delayAfterDestroy.max + 0.1f);
}

TEST_F(RivalStatesTest, SwingsArePacedByTheClipAndTheStepsPauseBetweenThem) {
    AddTree({-4, 0, FirstRow()}, 20);
    pattern.steps[0].delayBetweenAttacks = {0.6f, 0.6f};
    StartRace();
    ASSERT_TRUE(RunUntil([&] { return hits.size() >= 4; }));
    for (size_t i = 1; i < hits.size(); ++i) {
        // From an impact to the end of the swing, the pause, and the next swing up to its impact.
        EXPECT_GT(hits[i].time - hits[i - 1].time, 0.6f + 0.7f) << "hit " << i;
    }
    const float withPause = hits[2].time - hits[1].time;
    // The same rival without pauses swings faster.
    pattern.steps[0].delayBetweenAttacks = {0.0f, 0.0f};
    const size_t before = hits.size();
    ASSERT_TRUE(RunUntil([&] { return hits.size() >= before + 3; }));
    EXPECT_LT(hits[before + 2].time - hits[before + 1].time, withPause - 0.3f);
}

TEST_F(RivalStatesTest, WithNoTreeAheadTheRivalWalksOnInStepsOfThreeQuarters) {
    StartRace();
    ASSERT_TRUE(RunUntil([&] { return InState("Move"); }));
    auto* mover = rival->MoveController();
    std::vector<float> targets;
    mover->Arrived.Add(this, [&] { targets.push_back(mover->TargetPosition().z); });
    Run(200);
    ASSERT_GE(targets.size(), 3u);
    EXPECT_GT(rival->GetNode().Position().z, 3.0f);
    for (size_t i = 1; i < targets.size(); ++i) {
        EXPECT_NEAR(targets[i] - targets[i - 1], 0.75f, 0.25f) << "arrival " << i;
    }
    EXPECT_TRUE(hits.empty());
}

TEST_F(RivalStatesTest, ARivalThatHasFinishedStaysInVictoryWhenALatePauseAsksForMove) {
    Obstacle* tree = AddTree({-4, 0, FirstRow()}, 2);
    pattern.steps[0].delayAfterDestroy = {1.0f, 1.0f};
    StartRace();
    ASSERT_TRUE(RunUntil([&] { return !tree->IsAlive(); }));
    // The race ends during the pause after the felling.
    rival->Deactivate();
    Run(100);
    EXPECT_TRUE(InState("Victory"));
    EXPECT_FALSE(rival->MoveController()->NavMesh()->Agent()->Enabled());
    rival->Lose();
    Run(5);
    EXPECT_TRUE(InState("Lose"));
    EXPECT_TRUE(rival->MoveController()->NavMesh()->Agent()->Enabled())
        << "leaving victory gives the agent back";
}

TEST_F(RivalStatesTest, LeavingTheAttackMidSwingLowersTheFlagAndTheNextHitIsAFirstOne) {
    pattern.steps[0].critChance = 1.0f;
    Obstacle* tree = AddTree({-4, 0, FirstRow()}, 12);
    StartRace();
    ASSERT_TRUE(RunUntil([&] { return hits.size() == 2; }));
    ASSERT_TRUE(hits[1].multiplied);
    rival->Win();
    Run(2);
    EXPECT_FALSE(rival->Animation()->Animator()->GetBool(Gameplay::Character::AnimatorHash::Attack));
    // Back into the race from the start line: Reset, Start, Move, and the rival goes for the same tree again.
    rival->Reset();
    rival->Place({-4, 0, 0});
    Run(2);
    StartRace();
    const size_t before = hits.size();
    ASSERT_TRUE(RunUntil([&] { return hits.size() > before; }));
    EXPECT_EQ(hits[before].tree, tree);
    EXPECT_FALSE(hits[before].multiplied);
}

} // namespace
} // namespace RivalTests
