/*
 * Tests the run-in that brings the racers from their spawn points to the start line. The fixture
 * builds cameras, fog, level and transition, loads the level into the transition and counts its
 * Finished events. A test places the racers, sets a duration and calls Activate, then steps frames
 * of 0.02 s while watching positions, animator states and the active camera. Loading a level has
 * to come before Activate, since that is where the z range of the run-in is taken from.
 */
#include "game/character/racer_scene.h"
#include "log_capture.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/container.h"
#include "game/camera/cameras_switcher.h"
#include "game/level/fog_controller.h"
#include "game/level/level_info.h"
#include "game/states/start_game_transition.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Gameplay::Character::Unit;
using Gameplay::Transitions::StartGameTransition;

// The shipped racers on spawn points at different distances behind a start line at z = 0, the fog, the
// three cameras and the transition wired by the container, and every `Finished` counted.
class StartTransition : public RacerTest::RacerScene {
protected:
    StartTransition() {
        Engine::Node* main = GetScene().CreateNode("Main Camera");
        main->SetTag(std::string(Engine::Camera::MainCameraTag));
        main->AddComponent<Engine::Camera>();
        main->AddComponent<Engine::CameraBrain>();
        Engine::Node* game = GetScene().CreateNode("Game");
        switcher = game->AddComponent<Cam::Scripts::CamerasSwitcher>();
        switcher->menuCamera = GetScene().CreateNode("Menu")->AddComponent<Engine::VirtualCamera>();
        switcher->gameplayCamera = GetScene().CreateNode("Race")->AddComponent<Engine::VirtualCamera>();
        switcher->finishCamera = GetScene().CreateNode("Finish")->AddComponent<Engine::VirtualCamera>();
        auto* fog = game->AddComponent<Level::FogController>();
        fog->player = &player->GetNode();
        transition = game->AddComponent<StartGameTransition>();
        // The fog, the racers' controller and the switcher are bound before Install, so they are
        // there for the components it wires.
        container.Bind(*fog);
        container.Bind(*controller);
        container.Bind(*switcher);
        EXPECT_TRUE(container.Install(GetScene()));

        level = GetScene().CreateNode("Level")->AddComponent<Level::LevelInfo>();
        Engine::Node* start = GetScene().CreateNode("Start", &level->GetNode());
        level->startPoint = start;
        for (size_t i = 0; i < spawns.size(); ++i) {
            Engine::Node* spawn = GetScene().CreateNode("Spawn" + std::to_string(i), &level->GetNode());
            spawn->SetPosition(spawns[i]);
            level->spawnPoints.emplace_back(spawn);
        }
        transition->Load(*level);
        transition->Finished.Add(this, [this] { ++finished; });
        switcher->ToMenu();
        Frame();
    }

    // Exact comparison on purpose: the last step has to put every racer on the line's own value
    // and not just near it.
    bool AllAt(float z) const {
        for (const auto& unit : controller->Units()) {
            if (unit->Position().z != z) {
                return false;
            }
        }
        return true;
    }
    // Every racer's logic animator took "Start".
    bool AllStarted() {
        // A frame of zero length lets the animators take a pending trigger without moving time on.
        Frame(0.0f);
        for (const auto& unit : controller->Units()) {
            if (!InLogicState(*unit, "Start")) {
                return false;
            }
        }
        return true;
    }

    // Puts the racers back behind the line, as an earlier run leaves them on it.
    void ToSpawns() {
        controller->Place(level->SpawnPoints());
        Frame();
    }

    // The first z, -8, is neither the farthest (-10) nor the nearest (-6), so a range starting at
    // -8 can only come from the first spawn point.
    const std::array<Engine::Vec3, 3> spawns{{{-4, 0, -8}, {0, 0, -10}, {4, 0, -6}}};
    Engine::Container container;
    Cam::Scripts::CamerasSwitcher* switcher;
    StartGameTransition* transition;
    Level::LevelInfo* level;
    int finished = 0;
};

TEST_F(StartTransition, ARunInTakesItsShareOfStepsAndEndsOneStepAfterTheStartLine) {
    struct Case {
        float duration;
        int stepsToStartLine; // the step that completes the run-in (0: inside Activate)
    };
    // t is summed in floats: with 0.02 s steps, 50 shares of a 1 s run-in sum to just below 1.
    for (const Case& c : {Case{1.0f, 50}, Case{0.0f, 0}, Case{-0.5f, 0}}) {
        SCOPED_TRACE(c.duration);
        ToSpawns();
        finished = 0;
        transition->duration = c.duration;
        transition->Activate();
        int steps = 0;
        // The cap of 200 ends the loop when Finished never comes; the step count below then fails
        // the test.
        while (finished == 0 && steps < 200) {
            const bool atLine = AllAt(0.0f);
            // Activate itself carries the first share, so after n frames n + 1 shares are in. For
            // the 1 s run-in, 50 shares after frame 49 fall just short of the line and the 51st,
            // in frame 50, reaches it. A zero or negative duration is on the line before any frame
            // has run.
            EXPECT_EQ(atLine, steps >= c.stepsToStartLine) << "step " << steps;
            Frame();
            ++steps;
        }
        // Finished comes one frame after the line is reached: frame 51 for the 1 s run-in, frame 1
        // for the other two.
        EXPECT_EQ(steps, c.stepsToStartLine + 1);
        EXPECT_TRUE(AllStarted());
        // More frames after the end, to show that Finished is raised once per run and not on each
        // step after it.
        Frames(5);
        EXPECT_EQ(finished, 1);
        for (size_t i = 0; i < spawns.size(); ++i) {
            // The run-in moves z only, so each racer keeps the x of its spawn point.
            EXPECT_FLOAT_EQ(controller->Units()[i]->Position().x, spawns[i].x) << "lane of racer " << i;
        }
    }
}

TEST_F(StartTransition, EveryStepCarriesTheRacersTheSameShareSideBySide) {
    ToSpawns();
    transition->duration = 0.5f;
    transition->Activate();
    // The first spawn point's z (-8) to the start line: 8 m in 25 steps, 0.32 m a step.
    for (int step = 1; step <= 5; ++step) {
        // The position is read before the frame because Activate has already moved the racers
        // once: step 1 expects -7.68 and step 5 expects -6.4. All three share one z from the first
        // step on, although they were placed at -8, -10 and -6.
        for (const auto& unit : controller->Units()) {
            EXPECT_NEAR(unit->Position().z, -8.0f + 0.32f * static_cast<float>(step), 1e-4f) << step;
        }
        Frame();
    }
}

TEST_F(StartTransition, TheRaceCameraTakesOverATenthOfASecondInWhateverTheDuration) {
    // The second duration is shorter than the tenth of a second, so the camera change has to come
    // even though the run-in is already over by then.
    for (float duration : {1.0f, 0.04f}) {
        SCOPED_TRACE(duration);
        // Back to the menu camera, or the second pass would start with the race camera already on.
        switcher->ToMenu();
        Frame();
        transition->duration = duration;
        transition->Activate();
        Frames(4); // 0.08 s
        EXPECT_FALSE(switcher->gameplayCamera->GetNode().ActiveSelf());
        Frames(2); // 0.12 s
        EXPECT_TRUE(switcher->gameplayCamera->GetNode().ActiveSelf());
        EXPECT_FALSE(switcher->menuCamera->GetNode().ActiveSelf());
    }
}

TEST_F(StartTransition, ALevelWithoutSpawnPointsKeepsThePreviousRange) {
    TestSupport::LogCapture log;
    Level::LevelInfo* empty = GetScene().CreateNode("Empty")->AddComponent<Level::LevelInfo>();
    empty->startPoint = GetScene().CreateNode("EmptyStart", &empty->GetNode());
    // This level has a start point but no spawn points. The load logs one error and leaves the
    // range from the fixture's level, -8 to 0, in place.
    transition->Load(*empty);
    EXPECT_FLOAT_EQ(transition->TransitionZ().min, -8.0f);
    EXPECT_FLOAT_EQ(transition->TransitionZ().max, 0.0f);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("first spawn point"), std::string::npos) << log.Errors()[0];
}

} // namespace
