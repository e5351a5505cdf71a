/*
 * Runs the game without a window of its own and turns what it sees into race reports. Start seeds
 * the shared random source, installs the input source, loads the scene and hooks the watcher and
 * bot in front of each frame. PlayCycle then advances the app while comparing the active game
 * state with the last one seen, and passes each change to Entered, which fills the report step by
 * step. Random source, screen size and input are process-wide, so two simulators alive at once
 * would disturb each other. Teardown runs in a fixed order because the helpers point into the
 * loaded game.
 */
#include "apps/lumberlane/sim/race_simulator.h"

#include "engine/app/app.h"
#include "engine/camera/screen.h"
#include "engine/content/enum_names.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/character/deal_damage_info.h"
#include "game/character/player.h"
#include "game/character/unit_event_channel.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/composition/load_game.h"
#include "game/level/level_info.h"
#include "game/level/levels_manager.h"
#include "game/level/levels_set.h"
#include "game/level/win_lose_checker.h"
#include "game/states/game_states_manager.h"
#include "game/ui/transition_fade_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Lumberlane {

namespace {

// The interface elements of the race scene the bot knows by sight: the panels' buttons, the selected
// tree's health bar (content/prefabs/ui/selected_tree_health_bar.json), the target circle
// (content/prefabs/ui/target_circle.json) and the aim marker of the race panel.
Engine::ScreenNames GameScreen() {
    Engine::ScreenNames names;
    names.buttons = {"StartButton", "ContinueButton"};
    names.selectedMarker = "HealthCellsBar";
    names.targetCircle = "TargetCircle";
    names.aimMarker = "AimMarker";
    // The race runs along +z.
    names.ahead = Engine::Vec3::Forward();
    return names;
}

Gameplay::Character::Player* FindPlayer(const Engine::Scene& scene) {
    const auto* units = scene.FindComponent<Gameplay::Character::UnitsController>(true);
    return units != nullptr ? units->Player() : nullptr;
}

// The raced level as the level manager names it: its template, location, difficulty and rivals' patterns.
void DescribeLevel(const Level::LevelsManager& levels, RaceReport& report) {
    report.level = levels.LevelNumber();
    if (const Level::LevelsSet* location = levels.CurrentSet()) {
        report.location = location->Path();
    }
    const Level::LevelInfo* info = levels.Info();
    // Level number and location are already filled in by now; without level info the remaining
    // fields keep their previous values.
    if (info == nullptr) {
        return;
    }
    report.levelName = info->GetNode().Name();
    report.difficulty = std::string(Engine::EnumToName(info->Difficult()));
    // The report lives for the whole cycle, so a second entry into the Game state would otherwise
    // append the patterns again.
    report.rivalPatterns.clear();
    for (const auto& pattern : info->EnemiesBehaviours()) {
        // An empty string stands in for an unset pattern, so the later ones keep their positions.
        report.rivalPatterns.push_back(pattern.Get() != nullptr ? pattern->Path() : "");
    }
}

constexpr std::string_view RaceScenePath = "scenes/race.json";

} // namespace

RaceSimulator::RaceSimulator(const Setup& setup) : _setup(setup) {}

RaceSimulator::~RaceSimulator() {
    // The scene is null when loading failed in Start; only the input reset below matters then.
    if (_scene) {
        if (Gameplay::Character::Player* player = FindPlayer(*_scene)) {
            if (auto* channel = player->EventChannel()) {
                // The handler captures this simulator, so it has to be gone before the members it
                // counts into are.
                channel->DamageDealt.Remove(this);
            }
        }
    }
    // The watcher's destructor reaches the player through the scene, and bot and app were built on
    // that scene, so all three go before the game that owns it.
    _watcher.reset();
    _bot.reset();
    _app.reset();
    // Tears the scene down, then sends the analytics buffer.
    _game.reset();
    // Input is shared by the process; without this the next game would start with this one's
    // source and leftover state.
    Engine::Input::SetSource(nullptr);
    Engine::Input::ResetState();
}

Engine::Scene& RaceSimulator::GetScene() {
    // Start returns a simulator only once the game is loaded, so callers always find the scene
    // set.
    return *_scene;
}

Game::Composition::LoadedGame& RaceSimulator::LoadedGame() {
    return *_game;
}

Engine::App& RaceSimulator::GetApp() {
    return *_app;
}

Engine::BotPlayer& RaceSimulator::Bot() {
    return *_bot;
}

std::unique_ptr<RaceSimulator> RaceSimulator::Start(const Setup& setup, std::string& error) {
    std::unique_ptr<RaceSimulator> simulator(new RaceSimulator(setup));
    RaceSimulator& self = *simulator;
    // Seeding comes before the load, so that any draw made while loading repeats as well.
    Engine::Random::Shared().Seed(setup.seed);
    Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
    self._finger = std::make_shared<Engine::ScriptedInput>();
    std::shared_ptr<Engine::IInputSource> source = setup.input ? setup.input : self._finger;
    // The recorder wraps whichever source was chosen, bot or replay, and must be in place before
    // SetSource hands it to the game.
    if (setup.recordInput) {
        self._recorder = std::make_shared<Engine::InputRecorder>(source);
        source = self._recorder;
    }
    Engine::Input::ResetState();
    Engine::Input::SetSource(source);

    Game::Composition::LoadGameResult loaded =
        Game::Composition::LoadGame(RaceScenePath, setup.contentFolder, setup.dataFolder);
    if (!loaded) {
        error = loaded.error;
        // Dropping the half-built simulator here runs its destructor, which takes the input source
        // out again.
        return nullptr;
    }
    self._game = std::move(loaded.game);
    // A plain pointer into the game, valid only as long as _game is held.
    self._scene = &self._game->Scene();
    self._app = std::make_unique<Engine::App>(*self._scene);
    self._app->SetFrameLength(setup.frameSeconds);
    if (setup.watch) {
        self._watcher = std::make_unique<RaceWatcher>(*self._scene, setup.frameSeconds);
    }
    if (!setup.input) {
        // The bot's stream is its own, so its draws never change the game's.
        self._bot = std::make_unique<Engine::BotPlayer>(*self._scene, setup.skill, setup.seed ^ 0x9e3779b9u,
                                                        GameScreen(), self._finger);
    }
    // The callback refers to the simulator itself, which lives on the heap and does not move when
    // the unique_ptr is returned. The watcher goes first, so it sees the state the last frame
    // left, before the bot acts on it.
    self._app->SetBeforeFrame([&self] {
        if (self._watcher) {
            self._watcher->BeforeFrame(self._app->FramesRun());
        }
        if (self._bot) {
            self._bot->Step(self._app->FrameLength());
        }
    });
    return simulator;
}

void RaceSimulator::SetSkill(Engine::BotSkill skill) {
    // A replay has no bot, so the call does nothing there.
    if (_bot) {
        _bot->SetSkill(skill);
    }
}

void RaceSimulator::PlayFrames(uint64_t frames) {
    _app->RunFrames(frames);
}

uint64_t RaceSimulator::FramesRun() const {
    return _app ? _app->FramesRun() : 0;
}

std::optional<States::State> RaceSimulator::CurrentState() const {
    const States::GameStatesManager* manager = States::GameStatesManager::Instance();
    // Both a missing manager and an empty state stack are reported as no state.
    const States::AState* top = manager != nullptr ? manager->TopState() : nullptr;
    if (top == nullptr) {
        return std::nullopt;
    }
    return top->Name();
}

// Called by PlayCycle once for each state change it sees after the menu was left. The Game state
// sets the starting point, ShowWinner reads the results against it, and Menu closes the report.
void RaceSimulator::Entered(States::State state, RaceReport& report) {
    report.states.push_back(state);
    const auto* levels = _scene->FindComponent<Level::LevelsManager>(true);
    switch (state) {
    case States::State::Game:
        // The game clock runs on across cycles, so the race time is a difference: a start at 12.50
        // and a winner at 54.22 give 41.72 s.
        _raceStart = _scene->GetClock().GameTime();
        _hits = 0;
        _perfectHits = 0;
        if (levels != nullptr) {
            DescribeLevel(*levels, report);
        }
        if (Gameplay::Character::Player* player = FindPlayer(*_scene)) {
            if (auto* channel = player->EventChannel()) {
                // Anew each race, so the count follows this race's player.
                channel->DamageDealt.Remove(this);
                channel->DamageDealt.Add(this,
                                         [this, player](const Gameplay::Character::DealDamageInfo& info) {
                                             // Rivals announce their hits on the same channel, so
                                             // the dealer decides whether a hit counts.
                                             if (info.Dealer.Get() == player) {
                                                 ++_hits;
                                                 _perfectHits += info.Multiplied ? 1 : 0;
                                             }
                                         });
            }
        }
        break;
    case States::State::ShowWinner: {
        report.raceSeconds = _scene->GetClock().GameTime() - _raceStart;
        // The counts are copied now, so hits that land after the winner is shown stay out of the
        // report.
        report.playerHits = _hits;
        report.perfectHits = _perfectHits;
        const auto* checker = _scene->FindComponent<Level::WinLoseChecker>(true);
        if (checker != nullptr) {
            report.victory = checker->Victory();
            // With no winner set the name becomes "nobody", while RankRacers below takes the null
            // and orders by progress alone.
            report.winner = checker->Winner() != nullptr ? checker->Winner()->GetNode().Name() : "nobody";
        }
        if (const auto* units = _scene->FindComponent<Gameplay::Character::UnitsController>(true)) {
            report.racers = RankRacers(*units, checker != nullptr ? checker->Winner() : nullptr);
        }
        break;
    }
    case States::State::Menu:
        // By the closing menu the level manager's number is the level offered next, no longer the
        // one raced.
        report.nextLevel = levels != nullptr ? levels->LevelNumber() : 0;
        report.totalLevels = levels != nullptr ? levels->TotalLevels() : 0;
        break;
    default:
        break;
    }
}

bool RaceSimulator::FadeShown() {
    Ui::Panels::TransitionFadePanel* fade = _fade.Get();
    // The scene is searched again on later calls for as long as no panel has been found.
    if (fade == nullptr) {
        fade = _scene->FindComponent<Ui::Panels::TransitionFadePanel>(true);
        _fade = fade;
    }
    return fade != nullptr && fade->GetNode().ActiveInHierarchy();
}

std::optional<RaceReport> RaceSimulator::PlayCycle(std::string& error) {
    RaceReport report;
    // The limit is counted in frames, rounded up: 600 s at 1/60 s is 36000 frames.
    const auto limit = static_cast<uint64_t>(std::ceil(_setup.cycleLimitSeconds / _setup.frameSeconds));
    const uint64_t firstFrame = _app->FramesRun();
    std::optional<States::State> last = CurrentState();
    // A call made in mid-cycle counts as having left the menu, but the state already active is not
    // passed to Entered because it is no change.
    bool leftMenu = last.has_value() && *last != States::State::Menu;
    const bool done = _app->RunUntil(
        [&] {
            const std::optional<States::State> now = CurrentState();
            if (now != last && now.has_value()) {
                // The opening menu, when it first appears during this call, is skipped: only a
                // state other than Menu starts the report.
                if (*now != States::State::Menu) {
                    leftMenu = true;
                }
                if (leftMenu) {
                    Entered(*now, report);
                }
            }
            // Stored even when there is no state, so the same state coming back after a gap counts
            // as entered again.
            last = now;
            // The fade matters only after a result; one seen on the way into the race must not set
            // the flag. Once Complete or GameOver is in the list, this stays true for the rest of
            // the cycle.
            const bool resultShown =
                std::find_if(report.states.begin(), report.states.end(), [](States::State s) {
                    return s == States::State::Complete || s == States::State::GameOver;
                }) != report.states.end();
            if (resultShown && !report.fadeShown) {
                report.fadeShown = FadeShown();
            }
            return leftMenu && now == States::State::Menu;
        },
        limit);
    // The app counts frames over all cycles, so the start is subtracted: from 5000 to 8600 is
    // 3600.
    report.frames = _app->FramesRun() - firstFrame;
    if (!done) {
        char message[128];
        std::snprintf(message, sizeof message, "the game did not come back to the menu within %g s of play",
                      _setup.cycleLimitSeconds);
        error = message;
        return std::nullopt;
    }
    return report;
}

} // namespace Lumberlane
