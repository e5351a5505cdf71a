/*
 * Checks the data side of the rivals: which step of a pattern applies, how long the rival waits,
 * which tree a rule picks and whether pattern files load. The step holder tests feed progress
 * values to one holder, whose step index moves on from call to call, so the order of calls
 * matters. The filter tests build trees from lists of numbers and compare picks by their place in
 * the list. The last tests load the shipped patterns and faulty ones added in memory.
 */
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "game/character/enemy_behaviour_ai_pattern.h"
#include "game/character/enemy_behaviour_step_holder.h"
#include "game/character/enemy_obstacles_filter.h"
#include "game/character/health.h"
#include "game/character/unit.h"
#include "game/obstacles/obstacle.h"
#include "log_capture.h"
#include "shipped_content.h"
#include "test_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Gameplay::Character::BehaviourStep;
using Gameplay::Character::EnemyBehaviourAiPattern;
using Gameplay::Character::EnemyBehaviourStepHolder;
using Gameplay::Character::EnemyObstaclesFilter;
using Gameplay::Character::SortObstacleMethod;
using Gameplay::Character::Unit;
using Gameplay::Obstacles::Obstacle;
using Gameplay::Obstacles::ObstacleAffiliation;

// The step lists the delay after a destroyed tree before the one between attacks, the reverse of
// this helper's parameters. The two default ranges don't overlap, so a mix-up would show in the
// delay checks.
BehaviourStep Step(float targetProgression, Others::FloatRange between = {0.2f, 0.6f},
                   Others::FloatRange afterDestroy = {1.0f, 2.0f}) {
    return BehaviourStep{targetProgression, 0.0f, afterDestroy, between, {SortObstacleMethod::Min}};
}

// The holder is given a pointer to the pattern and hands out references to its steps, so the
// pattern must outlive the calls made on the holder.
class StepHolderTest : public TestSupport::SceneTest {
protected:
    StepHolderTest() {
        pattern.steps = {Step(0.3f), Step(0.6f), Step(1.0f)};
        Engine::Node* racers = GetScene().CreateNode("Racers");
        player = racers->AddComponent<Unit>();
        holder = GetScene().CreateNode("Rival")->AddComponent<EnemyBehaviourStepHolder>();
        holder->Load(&pattern, player, false);
    }

    EnemyBehaviourAiPattern pattern;
    Unit* player = nullptr;
    EnemyBehaviourStepHolder* holder = nullptr;
};

TEST_F(StepHolderTest, AStepIsLeftOnlyStrictlyPastItsThresholdOneStepPerCallAndTheLastIsKept) {
    struct Case {
        float progression;
        int indexAfter;
    };
    // Each row is one more call on the same holder.
    const std::vector<Case> calls = {
        {0.0f, 0}, {0.3f, 0}, {0.31f, 1}, {0.95f, 2}, {0.95f, 2}, {1.0f, 2}, {2.0f, 2},
    };
    // At 0.3 the index stays 0 because the threshold isn't passed; 0.31 leads to step 1, and 0.95
    // is past 0.6 and leads to step 2. That is the last one, so even 2.0 changes nothing.
    for (const Case& call : calls) {
        holder->TryUpdateState(call.progression);
        EXPECT_EQ(holder->CurrentStepIndex(), call.indexAfter) << "at progress " << call.progression;
    }
    // Reset sends the index back but keeps the pattern loaded, as the calls below go on through
    // the same three steps.
    holder->Reset();
    EXPECT_EQ(holder->CurrentStepIndex(), 0);
    // Past every threshold at once: still one step per call.
    for (int expected : {1, 2, 2}) {
        holder->TryUpdateState(5.0f);
        EXPECT_EQ(holder->CurrentStepIndex(), expected);
    }
}

TEST_F(StepHolderTest, LoadKeepsTheStepIndexAndTheCurrentStepFollowsIt) {
    holder->TryUpdateState(0.5f);
    EnemyBehaviourAiPattern other;
    other.steps = {Step(0.1f), Step(0.2f), Step(0.9f)};
    holder->Load(&other, player, true);
    EXPECT_EQ(holder->CurrentStepIndex(), 1);
    // With 0.5 past the first threshold of 0.3, the index was already 1 when the other pattern
    // came in. Comparing addresses proves that the step is that pattern's own entry and not a
    // copy.
    EXPECT_EQ(&holder->CurrentStep(), &other.steps[1]);
}

TEST_F(StepHolderTest, WaitingForThePlayerTakesTheUpperBoundOnlyWhileTheRivalIsAhead) {
    struct Case {
        bool waitForPlayer;
        float rival;
        float player;
        bool alwaysMax;
    };
    const std::vector<Case> cases = {
        {true, 0.6f, 0.5f, true},   // ahead
        {true, 0.6f, 0.6f, false},  // level: drawn
        {true, 0.4f, 0.5f, false},  // behind
        {false, 0.6f, 0.5f, false}, // not waiting: drawn whoever leads
    };
    for (const Case& c : cases) {
        holder->Load(&pattern, player, c.waitForPlayer);
        player->UpdateProgression(c.player);
        bool belowMaxBetween = false;
        bool belowMaxAfter = false;
        // One draw could land on the upper bound by chance, so 50 are taken: a single lower value
        // proves that the delay is drawn, and none at all that the bound is used.
        for (int i = 0; i < 50; ++i) {
            const float between = holder->GetDelayBetweenAttacks(c.rival);
            const float after = holder->GetDelayAfterDestroy(c.rival);
            ASSERT_GE(between, 0.2f);
            ASSERT_LE(between, 0.6f);
            ASSERT_GE(after, 1.0f);
            ASSERT_LE(after, 2.0f);
            belowMaxBetween |= between < 0.6f;
            belowMaxAfter |= after < 2.0f;
        }
        EXPECT_EQ(belowMaxBetween, !c.alwaysMax) << "wait " << c.waitForPlayer << " rival " << c.rival;
        EXPECT_EQ(belowMaxAfter, !c.alwaysMax) << "wait " << c.waitForPlayer << " rival " << c.rival;
    }
}

TEST_F(StepHolderTest, APatternWithoutStepsBehavesNeutrallyAndSaysSoOnce) {
    TestSupport::LogCapture log;
    EnemyBehaviourAiPattern empty;
    holder->Load(&empty, player, false);
    for (int i = 0; i < 3; ++i) {
        // Each round asks several times for a step that isn't there, yet the log may hold a single
        // error at the end. The holder answers with a neutral step: no delay, a critChance of 0
        // and Min as its one rule.
        holder->TryUpdateState(0.9f);
        EXPECT_EQ(holder->GetDelayBetweenAttacks(0.9f), 0.0f);
        EXPECT_EQ(holder->CurrentStep().critChance, 0.0f);
    }
    EXPECT_EQ(holder->CurrentStepIndex(), 0);
    ASSERT_EQ(holder->CurrentStep().sortObstacleMethod.size(), 1u);
    EXPECT_EQ(holder->CurrentStep().sortObstacleMethod[0], SortObstacleMethod::Min);
    EXPECT_EQ(log.Errors().size(), 1u);
}

class ObstaclesFilterTest : public TestSupport::SceneTest {
protected:
    // Trees named by their position in the list, with the given full health (negative: player lane).
    std::vector<Obstacle*> Trees(const std::vector<int>& healths) {
        std::vector<Obstacle*> trees;
        for (size_t i = 0; i < healths.size(); ++i) {
            Engine::Node* node = GetScene().CreateNode("Tree" + std::to_string(i));
            auto* health = node->AddComponent<Gameplay::Character::Health>();
            // The sign marks the lane and the size is the health: -20 becomes a player's tree with
            // a full health of 20.
            health->max = healths[i] < 0 ? -healths[i] : healths[i];
            auto* tree = node->AddComponent<Obstacle>();
            tree->belongsTo = healths[i] < 0 ? ObstacleAffiliation::Player : ObstacleAffiliation::Enemy;
            trees.push_back(tree);
        }
        return trees;
    }
    // A null pick matches no tree and so comes out as -1, the value the cases use for none.
    static int IndexOf(const std::vector<Obstacle*>& trees, const Obstacle* picked) {
        for (size_t i = 0; i < trees.size(); ++i) {
            if (trees[i] == picked) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    TestSupport::LogCapture log; // trees made in code have no parts to report
};

TEST_F(ObstaclesFilterTest, HealthRulesPickByFullHealthEarlierTreeOnTiesAndPassOverThePlayersLane) {
    using Rule = Obstacle* (*)(EnemyObstaclesFilter::Obstacles);
    struct Case {
        const char* name;
        Rule rule;
        std::vector<int> healths;
        int expected; // index, -1 for none
    };
    // The medium cases expect the distinct healths in order and the one at half their count: 5, 3,
    // 5, 8, 1 gives 1, 3, 5, 8, where index 2 is 5, first held by tree 0. Of 4 and 9 it is index
    // 1, the larger. The player's trees don't count, so -5, 3, 8 gives 8 and not 5.
    const std::vector<Case> cases = {
        {"min with a tie", &EnemyObstaclesFilter::FindByMinHealth, {5, 3, 3, 8}, 1},
        {"max with a tie", &EnemyObstaclesFilter::FindByMaxHealth, {5, 8, 8}, 1},
        {"max of nothing", &EnemyObstaclesFilter::FindByMaxHealth, {}, -1},
        {"min of nothing", &EnemyObstaclesFilter::FindByMinHealth, {}, -1},
        {"medium of five, four distinct", &EnemyObstaclesFilter::FindByMidHealth, {5, 3, 5, 8, 1}, 0},
        {"medium of two", &EnemyObstaclesFilter::FindByMidHealth, {4, 9}, 1},
        {"medium of one value", &EnemyObstaclesFilter::FindByMidHealth, {6, 6}, 0},
        {"medium of three", &EnemyObstaclesFilter::FindByMidHealth, {9, 2, 5}, 2},
        {"medium of nothing", &EnemyObstaclesFilter::FindByMidHealth, {}, -1},
        {"min skips the player's smaller tree", &EnemyObstaclesFilter::FindByMinHealth, {-1, 4, 6}, 1},
        {"max skips the player's larger tree", &EnemyObstaclesFilter::FindByMaxHealth, {4, -20, 6}, 2},
        {"medium skips the player's tree", &EnemyObstaclesFilter::FindByMidHealth, {-5, 3, 8}, 2},
        {"only the player's trees", &EnemyObstaclesFilter::FindByMinHealth, {-3, -4}, -1},
    };
    for (const Case& c : cases) {
        const std::vector<Obstacle*> trees = Trees(c.healths);
        EXPECT_EQ(IndexOf(trees, c.rule(trees)), c.expected) << c.name;
    }
}

TEST_F(ObstaclesFilterTest, RulesAreDrawnByTheirShareOfTheStepAndRandomMayTakeThePlayersTree) {
    // Tree 0 is the smallest rival tree; tree 1 is the player's.
    const std::vector<Obstacle*> trees = Trees({2, -1, 7, 9});
    EnemyObstaclesFilter* filter = GetScene().CreateNode("Rival")->AddComponent<EnemyObstaclesFilter>();
    const BehaviourStep minTwiceRandomOnce{
        1.0f, 0.0f, {}, {}, {SortObstacleMethod::Min, SortObstacleMethod::Min, SortObstacleMethod::Random}};
    const int picks = 3000;
    std::vector<int> counts(trees.size(), 0);
    for (int i = 0; i < picks; ++i) {
        ++counts[static_cast<size_t>(IndexOf(trees, filter->GetObstacle(trees, minTwiceRandomOnce)))];
    }
    // Min in two thirds of the picks, plus a quarter of the random third.
    EXPECT_NEAR(counts[0] / double(picks), 2.0 / 3.0 + 1.0 / 12.0, 0.03);
    // Tree 1 is reached only by Random: a third times a quarter is 0.083, about 250 of 3000 picks.
    // The margin of 0.02 is about four standard deviations, so chance alone rarely breaks it.
    EXPECT_NEAR(counts[1] / double(picks), 1.0 / 12.0, 0.02);
    EXPECT_GT(counts[2], 0);
    EXPECT_GT(counts[3], 0);

    const BehaviourStep noRules{1.0f, 0.0f, {}, {}, {}};
    const BehaviourStep maxOnly{1.0f, 0.0f, {}, {}, {SortObstacleMethod::Max}};
    // Tree 1 has the lowest health, 1, but is the player's, so Min settles on tree 0 with 2.
    EXPECT_EQ(filter->GetObstacle(trees, noRules), trees[0]) << "a step without rules picks by Min";
    EXPECT_EQ(filter->GetObstacle(trees, maxOnly), trees[3]);
    EXPECT_EQ(filter->GetObstacle({}, minTwiceRandomOnce), nullptr);
}

TEST(ShippedPatterns, EachLoadsWithStepsThatChangeWithProgressAndEndAtTheFinish) {
    TestSupport::ShippedContent content;
    for (const char* path :
         {"patterns/rival_easy.json", "patterns/rival_steady.json", "patterns/rival_aggressive.json"}) {
        const auto* pattern = content.assets.Load<EnemyBehaviourAiPattern>(path);
        ASSERT_NE(pattern, nullptr) << path;
        ASSERT_GE(pattern->steps.size(), 2u) << path;
        // Thresholds have to rise strictly: the holder moves on once progress is past a step's
        // threshold, so a step with the same or a lower one would be left again on the very next
        // call.
        for (size_t i = 1; i < pattern->steps.size(); ++i) {
            EXPECT_GT(pattern->steps[i].targetProgression, pattern->steps[i - 1].targetProgression) << path;
        }
        EXPECT_GE(pattern->steps.back().targetProgression, 1.0f) << path;
    }
}

TEST(ShippedPatterns, APatternWithoutStepsOrAStepWithoutRulesFailsItsLoad) {
    TestSupport::ShippedContent content;
    content.assets.AddSource("patterns/empty.json", R"({"type": "EnemyBehaviourAiPattern",
                                                        "fields": {"steps": []}})");
    content.assets.AddSource("patterns/ruleless.json", R"({"type": "EnemyBehaviourAiPattern",
        "fields": {"steps": [{"targetProgression": 1, "sortObstacleMethod": []}]}})");
    // Started after the sources are added, so that only the two loads can write the errors counted
    // below.
    TestSupport::LogCapture log;
    EXPECT_EQ(content.assets.Load<EnemyBehaviourAiPattern>("patterns/empty.json"), nullptr);
    EXPECT_EQ(content.assets.Load<EnemyBehaviourAiPattern>("patterns/ruleless.json"), nullptr);
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("at least one step"), std::string::npos) << errors[0];
    // The message has to lead to the faulty field: its path names step 0 and the empty rule list.
    // The errors stand in the order of the two loads.
    EXPECT_NE(errors[1].find("/fields/steps/0/sortObstacleMethod"), std::string::npos) << errors[1];
}

} // namespace
