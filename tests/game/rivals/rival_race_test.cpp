#include "engine/core/random.h"
#include "game/character/deal_damage_info.h"
#include "game/character/enemy_behaviour_ai_pattern.h"
#include "game/character/unit_event_channel.h"
#include "game/character/units_progression_calculator.h"
#include "rival_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace RivalTests {
namespace {

using Gameplay::Character::DealDamageInfo;
using Gameplay::Character::Enemy;
using Gameplay::Character::EnemyBehaviourAiPattern;
using Gameplay::Obstacles::Obstacle;
using Gameplay::Obstacles::ObstacleAffiliation;

constexpr float kFinishZ = 30.0f;
constexpr float kRowZ[] = {6.0f, 14.0f, 22.0f};
constexpr float kLaneX[] = {-4.0f, 0.0f, 4.0f};

// Both shipped rivals on a course of three lanes, each lane closed by rows of three shipped trees (the
// middle lane's are the player's), racing to the finish with the shipped aggressive and steady patterns.
class RivalRace : public RivalLevel {
protected:
    struct Hit {
        Enemy* dealer;
        Obstacle* tree;
        float time;
    };
    struct Outcome {
        std::vector<Engine::Vec3> positions; // both rivals, every frame
        std::vector<Hit> hits;
        std::map<Obstacle*, int> fullHealth;
        int frames = 0;
    };

    RivalRace() {
        // Ground as wide as the three lanes' rows, so a row closes its lane from edge to edge.
        BuildCourse(50.0f, 11.4f);
        for (float z : kRowZ) {
            for (float lane : kLaneX) {
                for (int i = 0; i < 3; ++i) {
                    // Pines and birches mixed, so the picking rules have different full healths to go by.
                    const bool pine = (i + static_cast<int>(z)) % 2 == 0;
                    Obstacle* tree =
                        AddTree({lane - 1.3f + 1.3f * static_cast<float>(i), 0, z}, 0,
                                pine ? "prefabs/trees/pine_tree.json" : "prefabs/trees/birch_tree.json");
                    if (lane == 0.0f) {
                        tree->belongsTo = ObstacleAffiliation::Player;
                    }
                    trees.push_back(tree);
                }
            }
        }
        bjorn = SpawnRival({-4, 0, 0}, "prefabs/racers/rival_bjorn.json");
        greta = SpawnRival({4, 0, 0}, "prefabs/racers/rival_greta.json");
        aggressive = assets.Load<EnemyBehaviourAiPattern>("patterns/rival_aggressive.json");
        steady = assets.Load<EnemyBehaviourAiPattern>("patterns/rival_steady.json");
        bjorn->LoadBehaviour(aggressive, nullptr, false);
        greta->LoadBehaviour(steady, nullptr, false);
        calculator =
            GetScene().CreateNode("Course")->AddComponent<Gameplay::Character::UnitsProgressionCalculator>();
        calculator->Load(0.0f, kFinishZ);
    }

    Outcome Race() {
        Outcome outcome;
        for (Obstacle* tree : trees) {
            outcome.fullHealth[tree] = tree->Health()->Max();
        }
        bjorn->EventChannel()->DamageDealt.Add(this, [&](const DealDamageInfo& info) {
            outcome.hits.push_back({static_cast<Enemy*>(info.Dealer.Get()), info.TakeDamageObject.Get(),
                                    static_cast<float>(outcome.frames) * 0.02f});
        });
        for (Enemy* rival : {bjorn, greta}) {
            rival->StartGame();
        }
        Frame();
        for (Enemy* rival : {bjorn, greta}) {
            rival->Activate();
        }
        const auto finished = [&] {
            return bjorn->GetNode().Position().z >= kFinishZ && greta->GetNode().Position().z >= kFinishZ;
        };
        while (!finished() && outcome.frames < 20000) {
            for (Enemy* rival : {bjorn, greta}) {
                rival->UpdateProgression(calculator->GetProgression(rival->GetNode().Position().z));
            }
            Frame();
            ++outcome.frames;
            outcome.positions.push_back(bjorn->GetNode().Position());
            outcome.positions.push_back(greta->GetNode().Position());
        }
        return outcome;
    }

    std::vector<Obstacle*> trees;
    Enemy* bjorn = nullptr;
    Enemy* greta = nullptr;
    EnemyBehaviourAiPattern* aggressive = nullptr;
    EnemyBehaviourAiPattern* steady = nullptr;
    Gameplay::Character::UnitsProgressionCalculator* calculator = nullptr;
};

TEST_F(RivalRace, BothRivalsChopTheirWayToTheFinishPickingByTheirStepAndPausingBetweenSwings) {
    const Outcome race = Race();
    ASSERT_GE(bjorn->GetNode().Position().z, kFinishZ) << "after " << race.frames << " frames";
    ASSERT_GE(greta->GetNode().Position().z, kFinishZ) << "after " << race.frames << " frames";

    for (Enemy* rival : {bjorn, greta}) {
        std::vector<Hit> own;
        std::copy_if(race.hits.begin(), race.hits.end(), std::back_inserter(own),
                     [&](const Hit& hit) { return hit.dealer == rival; });
        ASSERT_FALSE(own.empty()) << rival->GetNode().Name();
        for (const Hit& hit : own) {
            EXPECT_NEAR(hit.tree->GetNode().Position().x, rival->LineCenterX(), 1.5f)
                << rival->GetNode().Name() << " chopped outside its lane";
        }
        // Each row is chopped through, and one felled tree opens it: from where the rival stood to fell
        // it, its finder no longer sees the rest of the row, so the rival walks on through the gap.
        for (float z : kRowZ) {
            std::set<Obstacle*> felled;
            for (const Hit& hit : own) {
                if (hit.tree->GetNode().Position().z == z && !hit.tree->IsAlive()) {
                    felled.insert(hit.tree);
                }
            }
            EXPECT_EQ(felled.size(), 1u) << rival->GetNode().Name() << " row " << z;
        }
        // Swings on one tree are at least a clip's impact-to-impact apart plus the step's shortest pause.
        const auto& steps = rival->Behaviour()->Pattern()->steps;
        float shortestPause = steps.front().delayBetweenAttacks.min;
        for (const auto& step : steps) {
            shortestPause = std::min(shortestPause, step.delayBetweenAttacks.min);
        }
        for (size_t i = 1; i < own.size(); ++i) {
            if (own[i].tree == own[i - 1].tree) {
                EXPECT_GE(own[i].time - own[i - 1].time, 0.7f + shortestPause) << rival->GetNode().Name();
            }
        }
        EXPECT_EQ(rival->Behaviour()->CurrentStepIndex(),
                  static_cast<int>(rival->Behaviour()->Pattern()->steps.size()) - 1)
            << rival->GetNode().Name() << " went through its steps";
    }

    // The aggressive pattern's first step picks only by Min: Bjorn opens on the weakest tree of his first
    // row.
    int weakest = 1 << 30;
    for (Obstacle* tree : trees) {
        if (tree->GetNode().Position().z == kRowZ[0] &&
            std::abs(tree->GetNode().Position().x + 4.0f) < 2.0f) {
            weakest = std::min(weakest, race.fullHealth.at(tree));
        }
    }
    const auto first =
        std::find_if(race.hits.begin(), race.hits.end(), [&](const Hit& hit) { return hit.dealer == bjorn; });
    EXPECT_EQ(race.fullHealth.at(first->tree), weakest);
}

TEST(RivalRaceReplay, TheSameSeedGivesTheSamePositionsFrameByFrame) {
    std::vector<Engine::Vec3> runs[2];
    for (auto& run : runs) {
        struct Once : RivalRace {
            void TestBody() override {}
            std::vector<Engine::Vec3> Positions() { return Race().positions; }
        } race;
        Engine::Random::Shared().Seed(2024);
        run = race.Positions();
    }
    ASSERT_FALSE(runs[0].empty());
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t i = 0; i < runs[0].size(); ++i) {
        ASSERT_EQ(runs[0][i], runs[1][i]) << "frame " << i / 2;
    }
}

} // namespace
} // namespace RivalTests
