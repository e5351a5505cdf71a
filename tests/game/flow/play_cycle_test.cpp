// Whole play cycles on the shipped race scene, built by LoadGame: the start and continue controls are
// pressed through the interface's event system with scripted pointer input, and the race is decided by
// carrying one racer over the finish line.
#include "log_capture.h"
#include "math_print.h"

#include "engine/camera/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/json_lines_analytics_sink.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/character/enemy.h"
#include "game/character/unit.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/composition/load_game.h"
#include "game/level/gameplay_controller.h"
#include "game/level/level_info.h"
#include "game/level/win_lose_checker.h"
#include "game/states/complete_state.h"
#include "game/states/game_states_manager.h"
#include "game/ui/transition_fade_panel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using States::State;

// Drives the composed game with a fixed time step. Time moves only when a test runs a frame,
// directly or through Tap, RunUntil or CarryOverTheFinish. Each test starts from an empty data
// folder and a freshly loaded game, so saved levels and analytics events come from that test
// alone.
class PlayCycle : public ::testing::Test {
protected:
    static constexpr float FrameLength = 1.0f / 60.0f;

    // The folder name holds the test name and the process id, so tests running in parallel
    // processes do not share saves; leftovers under the same name are removed first. Screen size
    // and input source are set before Load, because Load already runs a frame.
    PlayCycle() {
        dataFolder = std::filesystem::temp_directory_path() /
                     ("lumberlane_play_cycle_" +
                      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                      std::to_string(::getpid()));
        std::filesystem::remove_all(dataFolder);
        Engine::Screen::SetSize(1080, 1920);
        Engine::Input::ResetState();
        Engine::Input::SetSource(script);
        Load();
    }
    // The game goes first: closing it can still write an analytics event, so the data folder must
    // outlive it. Input and Screen are global, so the script is detached and the default size
    // restored for whatever test follows in the same process.
    ~PlayCycle() override {
        game.reset();
        Engine::Input::SetSource(nullptr);
        Engine::Input::ResetState();
        Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
        std::filesystem::remove_all(dataFolder);
    }

    // A failed load is a fatal failure, which makes gtest skip the test body, so the tests can use
    // the game without checking it. The one frame at the end brings up the first state: tests
    // expect the menu right away.
    void Load() {
        Game::Composition::LoadGameResult loaded = Game::Composition::LoadGame(
            "scenes/race.json", std::string(LUMBERLANE_SOURCE_DIR) + "/content", dataFolder);
        ASSERT_TRUE(loaded) << loaded.error;
        game = std::move(loaded.game);
        Frame();
    }

    Engine::Scene& Scene() { return game->Scene(); }
    void Frame() { Scene().Tick(FrameLength); }
    // An empty state stack reads as CompleteStep, a state no test here waits for, so RunUntil
    // simply keeps running frames instead of meeting a null.
    State Active() {
        States::AState* top = game->StatesManager()->TopState();
        return top ? top->Name() : State::CompleteStep;
    }
    // Runs frames until the state is active; false after maxFrames.
    bool RunUntil(State state, int maxFrames) {
        // The state is tested before each frame, so nothing runs if it is already active. The
        // check after the loop also accepts a state reached on the very last frame.
        for (int i = 0; i < maxFrames && Active() != state; ++i) {
            Frame();
        }
        return Active() == state;
    }
    // True only if the node and its parents are active. A path that finds nothing also gives
    // false, so a check that something is hidden passes for a missing node too.
    bool Shown(const char* path) {
        const Engine::Node* node = Scene().Find(path);
        return node && node->ActiveInHierarchy();
    }
    // A person's tap at the centre of a control, as the pointer sees the screen.
    void Tap(const char* path) {
        const Engine::Node* node = Scene().Find(path);
        ASSERT_NE(node, nullptr) << path;
        const auto* rect = node->GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << path;
        const Engine::Rect area = rect->WorldRect();
        // Half the size is added to the corner: a control at x 440 with width 200 is pressed at x
        // 540.
        const Engine::Vec2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
        // The script is timed from the frames polled so far, so a tap late in a test is not
        // scheduled in the past. Press and release lie one frame apart, hence the two frames
        // below; callers read the state straight after the tap.
        script->AtFrame(script->FramesPolled()).Press(centre).Wait(1).Release(centre);
        Frame();
        Frame();
    }
    // Carries a racer forward until the race has a winner. A rival is placed, so that its navigation
    // agent is carried with it.
    bool CarryOverTheFinish(Gameplay::Character::Unit& unit) {
        // Null for the player, who is then moved by position alone.
        auto* rival = dynamic_cast<Gameplay::Character::Enemy*>(&unit);
        // At most 2000 steps of 0.5, which is 1000 units along z, so a race that never ends fails
        // the test instead of hanging it.
        for (int i = 0; i < 2000 && Active() == State::Game; ++i) {
            Engine::Vec3 position = unit.Position();
            position.z += 0.5f;
            if (rival) {
                rival->Place(position);
            } else {
                unit.SetPosition(position);
            }
            Frame();
        }
        // True as soon as the race is over, whoever won it; a test that cares about the winner has
        // to ask the checker.
        return Active() != State::Game;
    }
    // A missing key gives an empty string. Values are stored as text, so the tests compare with
    // "2" and not with 2.
    std::string Saved(std::string_view key) { return game->Store().Get(key, ""); }
    std::string Caption() {
        return Scene().Find("Canvas/SharedPanel/LevelText")->GetComponent<Engine::Text>()->GetText();
    }
    // Reads the file afresh on each call, one JSON object per line. A file that does not exist
    // gives an empty list, and a malformed line makes parse throw, which fails the test.
    std::vector<nlohmann::json> Events() {
        std::ifstream in(dataFolder / Engine::JsonLinesAnalyticsSink::FileName);
        std::vector<nlohmann::json> events;
        for (std::string line; std::getline(in, line);) {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }
    Gameplay::Character::UnitsController& Units() {
        return *Scene().FindComponent<Gameplay::Character::UnitsController>(true);
    }

    std::filesystem::path dataFolder;
    // Shared with Engine::Input, while the fixture keeps its own hold to add presses during the
    // test. The initializer runs before the constructor's body, which hands the script over.
    std::shared_ptr<Engine::ScriptedInput> script = std::make_shared<Engine::ScriptedInput>();
    std::unique_ptr<Game::Composition::LoadedGame> game;
};

// One long test on purpose: the saved level, the count of games and the event list build up from
// race to race, so the later checks depend on the earlier steps having run in this order.
TEST_F(PlayCycle, AWinThenALossThroughEveryStateAndBackToTheMenu) {
    ASSERT_EQ(Active(), State::Menu);
    EXPECT_TRUE(Shown("Canvas/MenuPanel"));
    EXPECT_EQ(Caption(), "LEVEL 1");

    // Race one, won by the player.
    Tap("Canvas/MenuPanel/StartButton");
    EXPECT_EQ(Active(), State::MenuToGameTransition);
    EXPECT_FALSE(Shown("Canvas/MenuPanel"));
    // 600 frames are ten seconds of game time, an upper limit for the transition rather than its
    // length.
    ASSERT_TRUE(RunUntil(State::Game, 600));
    EXPECT_TRUE(Shown("Canvas/GamePanel"));
    // The game is already counted when the race begins, not when it ends.
    EXPECT_EQ(Saved("TotalGamesCountKey"), "1");
    ASSERT_TRUE(CarryOverTheFinish(*Units().Player()));
    ASSERT_TRUE(RunUntil(State::Complete, 600)) << "through ShowWinner";
    EXPECT_TRUE(Shown("Canvas/CompletePanel"));
    EXPECT_FALSE(Shown("Canvas/SharedPanel"));
    // The next level is saved by the time the complete panel is up, before the player continues.
    EXPECT_EQ(Saved("LevelKey"), "2");

    Tap("Canvas/CompletePanel/ContinueButton");
    EXPECT_EQ(Active(), State::Complete) << "the menu waits for the screen to be covered";
    EXPECT_TRUE(Shown("Canvas/TransitionFade"));
    ASSERT_TRUE(RunUntil(State::Menu, 120));
    EXPECT_TRUE(Shown("Canvas/TransitionFade")) << "the second half of the fade plays over the menu";
    EXPECT_EQ(Caption(), "LEVEL 2");
    // One second of frames for the second half of the fade to play out; checked any earlier, the
    // panel could still be showing.
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_FALSE(Shown("Canvas/TransitionFade"));
    EXPECT_TRUE(Shown("Canvas/MenuPanel"));

    // Race two, lost to a rival: the same level is offered again.
    Tap("Canvas/MenuPanel/StartButton");
    ASSERT_TRUE(RunUntil(State::Game, 600));
    EXPECT_EQ(Saved("TotalGamesCountKey"), "2");
    // A rival reaches the finish first: the checker's verdict as its trigger reports it (the finish itself
    // is the checker's own tests' business), and the flow takes it from there.
    Gameplay::Character::Unit* rival = Units().Units()[1].Get();
    auto* checker = Scene().FindComponent<Level::WinLoseChecker>(true);
    // Winner and verdict are set before Won is raised, because the listeners act inside the call:
    // the state is ShowWinner on the next check with no frame in between.
    checker->SetWinner(rival);
    checker->SetVictory(false);
    checker->Won.Raise();
    EXPECT_EQ(Active(), State::ShowWinner);
    // 7200 frames, two minutes of game time, leave room for the closing scene to play before the
    // panel opens.
    ASSERT_TRUE(RunUntil(State::GameOver, 60 * 120)) << "through ShowWinner";
    EXPECT_TRUE(Shown("Canvas/GameOverPanel"));
    Tap("Canvas/GameOverPanel/ContinueButton");
    ASSERT_TRUE(RunUntil(State::Menu, 120));
    // A loss leaves the saved level alone: it was 2 after the win and is still 2.
    EXPECT_EQ(Saved("LevelKey"), "2");
    EXPECT_EQ(Caption(), "LEVEL 2");

    // Closing the game in the menu still reports the race as left.
    game.reset();
    std::vector<std::string> sequence;
    for (const nlohmann::json& event : Events()) {
        const std::string name = event["event"];
        // A start is listed by name alone, other events with their result, so a level_finish whose
        // result is Win becomes "level_finish:Win".
        sequence.push_back(name == "level_start" ? name
                                                 : name + ":" + std::string(event["params"]["result"]));
    }
    // Each race gives a start and a finish. The fifth entry comes from closing the game, although
    // no third race was started.
    EXPECT_EQ(sequence, (std::vector<std::string>{"level_start", "level_finish:Win", "level_start",
                                                  "level_finish:Lose", "level_finish:Leave"}));
    const std::vector<nlohmann::json> events = Events();
    ASSERT_EQ(events.size(), 5u);
    // The first start reports level 1. The win moves the level on before reporting, so its finish
    // says 2; the loss moves nothing and its finish says 2 as well.
    EXPECT_EQ(events[0]["params"]["level_number"], 1);
    EXPECT_EQ(events[1]["params"]["level_number"], 2) << "a win reports the level that follows";
    EXPECT_EQ(events[3]["params"]["level_number"], 2);
}

// The second round is the point of the test: it begins with the same rival object that the first
// round left attached to a raft, so anything not undone between races shows up there.
TEST_F(PlayCycle, ARivalThatWinsTwiceInARowBoardsItsRaftBothTimes) {
    auto* checker = Scene().FindComponent<Level::WinLoseChecker>(true);
    auto* gameplay = Scene().FindComponent<Gameplay::GameplayController>(true);
    for (int race = 1; race <= 2; ++race) {
        SCOPED_TRACE("race " + std::to_string(race));
        Tap("Canvas/MenuPanel/StartButton");
        ASSERT_TRUE(RunUntil(State::Game, 600));
        Gameplay::Character::Unit* rival = Units().Units()[1].Get();
        ASSERT_TRUE(Engine::IsPresent(rival)) << "the roster keeps its rival from race to race";
        // Capturing starts here and anew for each race, so only errors from the finish and the
        // closing scene count.
        TestSupport::LogCapture log;
        ASSERT_TRUE(CarryOverTheFinish(*rival));
        EXPECT_EQ(checker->Winner(), rival);
        EXPECT_FALSE(checker->Victory());
        ASSERT_TRUE(RunUntil(State::GameOver, 60 * 120)) << "through the closing scene";
        // The raft is looked up again in each race, from the level in play at that moment.
        const Engine::Node* raft = gameplay->Level() ? gameplay->Level()->Raft() : nullptr;
        ASSERT_NE(raft, nullptr);
        EXPECT_EQ(rival->GetNode().Parent(), raft) << "the winner walked onto its raft and sailed with it";
        // The message after an assertion is evaluated only when it fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

        Tap("Canvas/GameOverPanel/ContinueButton");
        ASSERT_TRUE(RunUntil(State::Menu, 120));
        // One more second of frames clears the rest of the fade before the next round taps the
        // start button.
        for (int i = 0; i < 60; ++i) {
            Frame();
        }
    }
}

// The menu is entered in the middle of the run-in, when the racers are neither on their spawn
// points nor at rest, so the state itself has to put them back.
TEST_F(PlayCycle, EnteringTheMenuPutsTheRacersBackOnTheirSpawnPoints) {
    Tap("Canvas/MenuPanel/StartButton");
    ASSERT_EQ(Active(), State::MenuToGameTransition);
    for (int i = 0; i < 20; ++i) {
        Frame(); // the run-in carries the racers towards the start line
    }
    auto* gameplay = Scene().FindComponent<Gameplay::GameplayController>(true);
    ASSERT_NE(gameplay->Level(), nullptr);
    const auto& spawnPoints = gameplay->Level()->SpawnPoints();
    const auto& racers = Units().Units();
    // Racers and spawn points are paired by index below, so the two lists must be of equal length.
    ASSERT_EQ(racers.size(), spawnPoints.size());
    ASSERT_NE(racers[0]->Position(), spawnPoints[0]->Position()) << "the run-in has moved the player";
    // Turns a rival by hand, so that the rotation check at the end has something to undo.
    racers[1]->GetNode().SetRotation(Engine::Quat::Euler(0, 40, 0));

    // The state changes within the call. The positions are checked before another frame could move
    // anyone.
    game->StatesManager()->ToMenu();
    ASSERT_EQ(Active(), State::Menu);
    for (size_t i = 0; i < racers.size(); ++i) {
        // A rival stands on the navigation surface, a hair above the point.
        EXPECT_TRUE(TestSupport::Near(racers[i]->Position(), spawnPoints[i]->Position(), 0.01f))
            << racers[i]->GetNode().Name();
        EXPECT_EQ(racers[i]->GetNode().Rotation(), Engine::Quat::Identity()) << racers[i]->GetNode().Name();
    }
}

// Counts how often the fade reports, with a second request made one frame after the first, while
// the fade is still running.
TEST_F(PlayCycle, ASecondContinueDuringTheFadeEntersTheMenuOnce) {
    Tap("Canvas/MenuPanel/StartButton");
    ASSERT_TRUE(RunUntil(State::Game, 600));
    ASSERT_TRUE(CarryOverTheFinish(*Units().Player()));
    ASSERT_TRUE(RunUntil(State::Complete, 600));

    auto* complete = Scene().FindComponent<States::CompleteState>(true);
    auto* fade = Scene().FindComponent<Ui::Panels::TransitionFadePanel>(true);
    int menusEntered = 0;
    // The fixture's address is the key under which the handler is removed at the end.
    fade->OnFade.Add(this, [&] { ++menusEntered; });
    complete->ToMenu();
    Frame();
    complete->ToMenu();
    ASSERT_TRUE(RunUntil(State::Menu, 120));
    // Two more seconds, so that a second fade, had one been queued, would have time to report and
    // raise the count.
    for (int i = 0; i < 120; ++i) {
        Frame();
    }
    EXPECT_EQ(menusEntered, 1);
    EXPECT_EQ(Active(), State::Menu);
    EXPECT_FALSE(fade->IsFading());
    // The handler refers to a local counter, and the game outlives the test body, so it must be
    // removed before the counter goes out of scope.
    fade->OnFade.Remove(this);
}

// Counterpart to the Leave event of the first test: the same closing in the menu, but with the
// Gameplay node and what hangs on it gone, must write nothing.
TEST_F(PlayCycle, TheLeaveReportIsSentOnlyWhileTheRosterItReadsIsPresent) {
    ASSERT_EQ(Active(), State::Menu);
    Scene().Destroy(Scene().Find("Gameplay"));
    // Completes the destruction now, without a frame, so the nodes are really gone when the game
    // closes.
    Scene().FlushDestroyed();
    game.reset();
    EXPECT_TRUE(Events().empty()) << Events().front().dump();
}

} // namespace
