/*
 * Plays one level of the shipped race scene from loading to the finish event, without the real
 * game loop. The fixture points the shared analytics client at a temporary folder, and the test
 * composes the scene, wires a copy of the level into the controllers, and steps frames through the
 * run-in and the race. It drives the player over the finish itself and then reads back the JSON
 * lines that were written. The order of the calls is part of what is tested: the games counter
 * moves before the start is compiled, and the level advances before the finish is.
 */
#include "game/levels/saved_store.h"
#include "log_capture.h"
#include "race_composition.h"
#include "shipped_content.h"
#include "test_scene.h"

#include "engine/camera/camera_brain.h"
#include "engine/camera/screen.h"
#include "engine/platform/analytics_client.h"
#include "engine/platform/json_lines_analytics_sink.h"
#include "game/analytics/analytics_manager.h"
#include "game/analytics/shared_analytics_client.h"
#include "game/character/units_progression_calculator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

using Services::Analytics::AnalyticsManager;
using Services::Analytics::LevelResult;

// The shipped race scene composed as the game composes it, with the analytics client writing JSON lines
// into a fresh data folder.
class RaceFinish : public TestSupport::SceneTest {
protected:
    // The members, the composition included, are already built when this body runs. A constructor
    // cannot use the ASSERT macros because they return, so a failure is added instead.
    RaceFinish() {
        Engine::Screen::SetSize(1080, 1920);
        std::string pattern = "/tmp/lumberlane-finish-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed";
        }
        // Taken after mkdtemp, which writes the real folder name over the X characters in place.
        folder = pattern;
        client = std::make_unique<Engine::AnalyticsClient>(
            std::make_unique<Engine::JsonLinesAnalyticsSink>(folder));
        Services::Analytics::SetSharedAnalyticsClient(client.get());
    }
    ~RaceFinish() override {
        // The shared pointer does not own the client, so it is cleared before the client goes. The
        // client and its sink are then destroyed before their folder is removed.
        Services::Analytics::SetSharedAnalyticsClient(nullptr);
        client.reset();
        std::error_code ignored;
        // The overload with an error code does not throw a filesystem error, which would end the
        // process from inside a destructor.
        std::filesystem::remove_all(folder, ignored);
    }

    // Gives one object for each written line, in order, and an empty list if the file does not
    // exist. The ordered type keeps the keys as they were written, which the checks on key order
    // depend on.
    std::vector<nlohmann::ordered_json> Lines() const {
        std::ifstream in(folder / Engine::JsonLinesAnalyticsSink::FileName);
        std::vector<nlohmann::ordered_json> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::ordered_json::parse(line));
        }
        return lines;
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::AnalyticsClient> client;
    LevelsTest::SavedStore saved;
    TestSupport::ShippedContent content;
    TestSupport::RaceComposition game;
};

std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

TEST_F(RaceFinish, ALevelCopyIsRunInRacedAndWonOnceInsideThePhysicsStepWithBothLevelEventsWritten) {
    TestSupport::LogCapture log;
    ASSERT_TRUE(content.assets.LoadScene("scenes/race.json", GetScene()))
        << (log.Errors().empty() ? "" : log.Errors()[0]);
    ASSERT_TRUE(game.Install(GetScene()));
    auto& units = *game.unitsController;
    ASSERT_EQ(units.Units().size(), 3u);

    // The level as the loading wires it.
    Level::LevelInfo* level = game.levelCreator->Create(game.levelsManager->Info());
    ASSERT_NE(level, nullptr);
    // Info gives the template; racing on it instead of a copy would change the loaded asset.
    ASSERT_NE(level, game.levelsManager->Info());
    ASSERT_NE(level->FinishTrigger(), nullptr);
    EXPECT_EQ(level->FinishTrigger()->GetNode().Root(), &level->GetNode()) << "the copy's own trigger";
    game.winLoseChecker->Load(*level);
    game.startGameTransition->Load(*level);
    units.Place(level->SpawnPoints());
    // Takes the z of the start and of the finish, so progress is measured along that axis alone.
    units.ProgressionCalculator()->Load(level->StartPoint()->Position().z,
                                        level->FinishPoint()->Position().z);
    game.camerasSwitcher->LoadFinish(level->CameraFinishPoint());
    game.camerasSwitcher->ToMenu();
    game.locationsProgressLoader->Load();
    Frame();

    // The run-in: every racer from its spawn point to the start line, in its own lane.
    std::vector<float> laneX;
    for (const auto& unit : units.Units()) {
        // Remembered after placing, to show later that the run-in moves the racers forward and not
        // sideways.
        laneX.push_back(unit->Position().x);
        EXPECT_FLOAT_EQ(unit->Position().z, level->SpawnPoints()[0]->Position().z);
    }
    int finished = 0;
    game.startGameTransition->Finished.Add(this, [&] { ++finished; });
    game.startGameTransition->Activate();
    // The limit of 200 frames keeps a transition that never finishes from hanging the test; the
    // count then stays 0 and the assertion below stops it.
    for (int frame = 0; frame < 200 && finished == 0; ++frame) {
        Frame();
    }
    ASSERT_EQ(finished, 1);
    const float startZ = level->StartPoint()->Position().z;
    for (size_t i = 0; i < units.Units().size(); ++i) {
        EXPECT_FLOAT_EQ(units.Units()[i]->Position().z, startZ) << i;
        EXPECT_FLOAT_EQ(units.Units()[i]->Position().x, laneX[i]) << i;
    }
    auto* brain = GetScene().FindComponent<Engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->ActiveVirtualCamera(), game.camerasSwitcher->gameplayCamera.Get());

    // The race: counted, announced, then the player is driven over the finish line.
    game.levelsManager->IncrementTotalGamesPlayed();
    ASSERT_TRUE(game.compiler->StartGame());
    AnalyticsManager::TrackStartLevelProgression(game.compiler->StartLevelProgressionData());
    int won = 0;
    bool wonInsideStep = false;
    game.winLoseChecker->Won.Add(this, [&] {
        ++won;
        // Has to be asked inside the callback, since the step is over by the time Frame returns.
        wonInsideStep = GetScene().GetClock().InFixedStep();
    });
    Gameplay::Character::Player* player = units.Player();
    int raceFrames = 0;
    // The increment also runs after the winning frame, so raceFrames counts that frame too. The
    // expected time further down relies on this.
    for (; raceFrames < 1000 && won == 0; ++raceFrames) {
        Engine::Vec3 position = player->Position();
        position.z += 0.5f;
        player->SetPosition(position);
        Frame();
        // Follows the frame so that the progress belongs to the position just reached, the winning
        // one included.
        units.UpdateProgressions();
    }
    // A rival arriving after the verdict changes nothing.
    Gameplay::Character::Unit* rival = units.Units()[1].Get();
    rival->SetPosition(level->FinishTrigger()->GetNode().Position());
    // Gives the rival's overlap with the trigger time to be noticed. These frames also count
    // towards the level time, as the finish has not been compiled yet.
    Frames(5);
    EXPECT_EQ(won, 1);
    EXPECT_TRUE(wonInsideStep);
    EXPECT_TRUE(game.winLoseChecker->Victory());
    EXPECT_EQ(game.winLoseChecker->Winner(), player);

    // A win advances the level before the finish is compiled, so the finish names the next level.
    game.levelsManager->NextLevel();
    ASSERT_TRUE(game.compiler->FinishGame(LevelResult::Win, units.Progression()[0]));
    AnalyticsManager::TrackFinishLevelProgression(game.compiler->FinishLevelProgressionData());

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    // Objects of this type compare in key order, so the order of the fields is checked along with
    // their values.
    EXPECT_EQ(lines[0]["params"],
              nlohmann::ordered_json::parse(R"({"level_number":1,"level_name":"Level_1","level_count":1,)"
                                            R"("level_diff":"Easy","level_loop":0,"level_random":false,)"
                                            R"("level_type":"Normal","game_mode":"Classic"})"));
    EXPECT_EQ(lines[1]["event"], "level_finish");
    const auto& finish = lines[1]["params"];
    // Time and progress depend on the run, so the finish cannot be compared as one literal; the
    // key order is checked here and the values one by one.
    EXPECT_EQ(Keys(finish),
              (std::vector<std::string>{"level_number", "level_name", "level_count", "level_diff",
                                        "level_loop", "level_random", "level_type", "game_mode", "result",
                                        "time", "progress", "continue"}));
    EXPECT_EQ(finish["level_number"], 2);
    EXPECT_EQ(finish["level_name"], "Level_2");
    // Still 1 although the level number has moved on to 2: it counts games played, not levels.
    EXPECT_EQ(finish["level_count"], 1);
    EXPECT_EQ(finish["level_diff"], "Easy"); // the forest's second level
    EXPECT_EQ(finish["level_loop"], 0);
    EXPECT_EQ(finish["level_random"], false);
    EXPECT_EQ(finish["level_type"], "Normal");
    EXPECT_EQ(finish["game_mode"], "Classic");
    EXPECT_EQ(finish["result"], "Win");
    // The type is checked first because get would convert a whole number without complaint.
    ASSERT_TRUE(finish["time"].is_number_float());
    // Each frame is 0.02 seconds, so 100 race frames and the 5 after them would give 2.1. The
    // tolerance is far below one frame, so a miscount by one fails.
    EXPECT_NEAR(finish["time"].get<double>(), (raceFrames + 5) * 0.02, 1e-3);
    ASSERT_TRUE(finish["progress"].is_number_float());
    EXPECT_FLOAT_EQ(finish["progress"].get<float>(), units.Progression()[0]);
    EXPECT_GT(units.Progression()[0], 0.99f);
    ASSERT_TRUE(finish["continue"].is_number_integer());
    EXPECT_EQ(finish["continue"], 0);
    // The message is evaluated only when the check fails, and then the list has a first entry.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
}

} // namespace
