#include "apps/lumberlane/sim/race_simulator.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/level/level_info.h"
#include "game/obstacles/obstacle.h"
#include "game/pool/pool_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Lumberlane::RaceSimulator;

size_t CountNodes(const Engine::Node& node) {
    size_t count = 1;
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        count += CountNodes(*node.Child(i));
    }
    return count;
}

// What a session keeps apart from the levels it has loaded (whose size is the level's own): the scene's
// nodes outside every level copy, and what rests in the pool (the felled trees' effects under their key).
struct Census {
    size_t nodesOutsideLevels = 0;
    size_t resting = 0;
    size_t felledResting = 0;
};

Census Take(const Engine::Scene& scene) {
    Census census;
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        census.nodesOutsideLevels += CountNodes(*scene.Root(i));
    }
    for (const Level::LevelInfo* level : scene.FindComponents<Level::LevelInfo>(true)) {
        census.nodesOutsideLevels -= CountNodes(level->GetNode());
    }
    if (const Pool::PoolManager* pool = Pool::PoolManager::Instance()) {
        census.resting = pool->FreeContainer()->ChildCount();
        census.felledResting = pool->RestingCount("FelledTreeEffect");
    }
    return census;
}

// A long session keeps a bounded scene: a felled tree's effect rests in the pool only while its tree
// lives, so what the second race leaves outside the level holds at every later race, whichever levels the
// progression plays (trees of every kind fall, and some levels have more trees than others).
TEST(PooledEffectsGrowthTest, ASessionOfRacesKeepsNoMoreNodesThanAfterTheSecond) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("lumberlane-e2e-pool-growth-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    RaceSimulator::Setup setup;
    setup.contentFolder = std::filesystem::path(LUMBERLANE_SOURCE_DIR) / "content";
    setup.dataFolder = folder;
    setup.seed = 4;
    setup.skill = Engine::BotSkill::Skilled();
    std::string error;
    auto simulator = RaceSimulator::Start(setup, error);
    ASSERT_TRUE(simulator) << error;

    Census afterSecond;
    for (int race = 1; race <= 10; ++race) {
        ASSERT_TRUE(simulator->PlayCycle(error)) << "race " << race << ": " << error;
        const Census census = Take(simulator->GetScene());
        if (race == 2) {
            afterSecond = census;
        } else if (race > 2) {
            EXPECT_LE(census.nodesOutsideLevels, afterSecond.nodesOutsideLevels) << "race " << race;
            EXPECT_LE(census.resting - census.felledResting, afterSecond.resting - afterSecond.felledResting)
                << "race " << race;
        }
        // Every felled effect resting belongs to a tree of a level still in the scene.
        size_t trees = 0;
        for (const Level::LevelInfo* level : simulator->GetScene().FindComponents<Level::LevelInfo>(true)) {
            trees += level->GetNode().GetComponentsInChildren<Gameplay::Obstacles::Obstacle>(true).size();
        }
        EXPECT_LE(census.felledResting, trees) << "race " << race;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
