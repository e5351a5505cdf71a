/*
 * Puts levels into play through GameplayController in the shipped race scene and checks where the
 * units end up, what the rivals are given and which range the progress calculator uses. SetUp
 * loads the scene, installs the composition and creates a level copy, but leaves Load to the
 * tests, so they can also look at the controller before it has a level. A typical test scatters
 * the units, calls Load or Reset, and compares them with the spawn points or with the scattered
 * pose.
 */
#include "log_capture.h"
#include "math_print.h"
#include "race_composition.h"
#include "shipped_content.h"
#include "test_scene.h"

#include "engine/scene/node.h"
#include "game/character/enemy.h"
#include "game/character/enemy_behaviour_step_holder.h"
#include "game/character/player.h"
#include "game/character/units_progression_calculator.h"
#include "game/level/gameplay_controller.h"
#include "game/level/level_info.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Gameplay::Character::Unit;

// The shipped race scene composed as the game composes it, and a copy of the first level.
class GameplayControllerTest : public TestSupport::SceneTest {
protected:
    // The order matters: the composition is installed into the loaded scene, and the level creator
    // it provides makes the copy. The fatal asserts stop a test here before it would use a null
    // pointer.
    void SetUp() override {
        ASSERT_TRUE(content.assets.LoadScene("scenes/race.json", GetScene()));
        ASSERT_TRUE(game.Install(GetScene()));
        controller = game.gameplayController;
        level = game.levelCreator->Create(game.levelsManager->Info());
        ASSERT_NE(level, nullptr);
        for (const auto& unit : game.unitsController->Units()) {
            units.push_back(unit.Get());
        }
        // The player and two rivals. The helpers below pair unit i with spawn point i, so the
        // order of this list counts as well as its length.
        ASSERT_EQ(units.size(), 3u);
        Frame();
    }

    // Every racer somewhere off its spawn point, turned away.
    void Scatter() {
        for (size_t i = 0; i < units.size(); ++i) {
            units[i]->Transform()->SetPositionAndRotation({10.0f * static_cast<float>(i), 0, 55},
                                                          Engine::Quat::Euler(0, 90, 0));
        }
    }

    void ExpectOnSpawnPoints() {
        for (size_t i = 0; i < units.size(); ++i) {
            // Rivals are warped onto the navigation mesh, a hair above the ground's top.
            EXPECT_TRUE(TestSupport::Near(units[i]->Transform()->Position(),
                                          level->SpawnPoints()[i]->Position(), 0.01f))
                << i;
            // The units stay under the holder of the units controller and not under the level,
            // whose copy is replaced by the next one.
            EXPECT_EQ(units[i]->Transform()->Parent(), game.unitsController->holder.Get()) << i;
        }
    }

    // Positions are compared exactly, because a unit that nobody touched still has the very values
    // Scatter wrote.
    void ExpectScattered() {
        for (size_t i = 0; i < units.size(); ++i) {
            EXPECT_EQ(units[i]->Transform()->Position(), (Engine::Vec3{10.0f * static_cast<float>(i), 0, 55}))
                << i;
            EXPECT_NEAR(units[i]->Transform()->EulerAngles().y, 90.0f, 1e-3f) << i;
        }
    }

    TestSupport::ShippedContent content;
    TestSupport::RaceComposition game;
    Gameplay::GameplayController* controller = nullptr;
    Level::LevelInfo* level = nullptr;
    std::vector<Unit*> units;
};

TEST_F(GameplayControllerTest, LoadPutsTheRosterOnTheLevelAndSetsTheProgressRange) {
    Scatter();
    level->enemiesBehaviours.clear(); // the shipped level names patterns; without them the player races alone
    controller->Load(*level);
    EXPECT_EQ(controller->Level(), level);
    EXPECT_EQ(controller->Player(), game.unitsController->Player());
    // All three units are checked, so the rivals are placed even though they end up inactive on
    // this level.
    ExpectOnSpawnPoints();
    const auto& calculator = *game.unitsController->ProgressionCalculator();
    EXPECT_FLOAT_EQ(calculator.GetProgression(level->StartPoint()->Position().z), 0.0f);
    EXPECT_FLOAT_EQ(calculator.GetProgression(level->FinishPoint()->Position().z), 1.0f);
    EXPECT_FALSE(units[1]->GetNode().ActiveSelf()) << "a level without patterns is raced alone";
    EXPECT_FALSE(units[2]->GetNode().ActiveSelf());
}

TEST_F(GameplayControllerTest, LoadHandsTheLevelsPatternsAndWaitingToTheRivals) {
    // The level stores pointers to these, and the checks below compare addresses: rival i has to
    // get pattern i itself and not a copy of it.
    Gameplay::Character::EnemyBehaviourAiPattern easy;
    Gameplay::Character::EnemyBehaviourAiPattern steady;
    level->enemiesBehaviours = {&easy, &steady};
    level->waitForPlayer = true;
    controller->Load(*level);
    const auto& rivals = game.unitsController->enemies;
    ASSERT_EQ(rivals.size(), 2u);
    EXPECT_TRUE(rivals[0]->GetNode().ActiveSelf());
    EXPECT_EQ(rivals[0]->Behaviour()->Pattern(), &easy);
    EXPECT_EQ(rivals[1]->Behaviour()->Pattern(), &steady);
    EXPECT_TRUE(rivals[1]->Behaviour()->WaitForPlayer());
}

TEST_F(GameplayControllerTest, ResetPutsTheResetRacersBackOnlyWhileTheLevelIsPresent) {
    // Before any load: nothing to put them on.
    Scatter();
    controller->Reset();
    ExpectScattered();

    controller->Load(*level);
    // Load has already placed the units once, so they are scattered again to leave the placing to
    // Reset.
    Scatter();
    controller->Reset();
    ExpectOnSpawnPoints();
    for (Unit* unit : units) {
        EXPECT_EQ(unit->Transform()->Rotation(), Engine::Quat::Identity()) << "reset racers face along +z";
    }

    // Once the copy is being destroyed the controller holds no level.
    game.levelCreator->Clear();
    // No frame has run since Clear, so the level must count as gone at once and not only when the
    // copy is finally removed.
    EXPECT_EQ(controller->Level(), nullptr);
    Scatter();
    controller->Reset();
    // A placement put off to the next frame would show up here as well.
    Frame();
    ExpectScattered();
}

TEST_F(GameplayControllerTest, ALevelWithoutAStartPointIsLoggedAndKeepsTheProgressRange) {
    controller->Load(*level);
    const auto& calculator = *game.unitsController->ProgressionCalculator();
    // Read while the first copy is current, because the last progress check needs it after the
    // second copy has taken over.
    const float finishZ = level->FinishPoint()->Position().z;

    Level::LevelInfo* next = game.levelCreator->Create(game.levelsManager->Info());
    ASSERT_NE(next, nullptr);
    next->startPoint = nullptr;
    // Moves the finish of the new level well away from the old one. A range taken from this level
    // by mistake would then no longer give 1 at the old finish.
    next->GetNode().SetPosition({0, 0, 500});
    TestSupport::LogCapture log;
    // The missing start point costs only the progress range: the controller still takes the level
    // and places the units.
    controller->Load(*next);
    EXPECT_EQ(controller->Level(), next);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Contains("startPoint"));
    EXPECT_FLOAT_EQ(calculator.GetProgression(finishZ), 1.0f) << "the previous range";
    EXPECT_EQ(units[0]->Transform()->Position(), next->SpawnPoints()[0]->Position()) << "still placed";
}

} // namespace
