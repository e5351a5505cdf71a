#pragma once

#include "apps/lumberlane/sim/race_report.h"
#include "apps/lumberlane/sim/race_watcher.h"
#include "engine/bot/bot_player.h"
#include "engine/core/ref.h"
#include "engine/input/recorded_input.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class App;
class Scene;
class ScriptedInput;
class IInputSource;
} // namespace Engine

namespace Game::Composition {
class LoadedGame;
}

namespace Ui::Panels {
class TransitionFadePanel;
}

namespace Lumberlane {

// Plays the game headless with the bot player: loads the race scene from content with its saved data in
// a data folder, then plays one cycle at a time (menu, transition, race, winner, result, fade, menu),
// watching the game's state and reporting what happened. The bot plays through the screen; the simulator
// only watches (the active game state, the level, the winner, the player's hits) and never steers.
//
// Everything that decides a race is seeded (the game's shared random source from the seed, the bot's own
// source from it too) and time advances by a fixed frame, so one seed, content and data folder give the
// same reports and the same saved values and analytics lines.
class RaceSimulator {
public:
    struct Setup {
        std::filesystem::path contentFolder = "content";
        std::filesystem::path dataFolder;
        uint32_t seed = 1;
        Engine::BotSkill skill = Engine::BotSkill::Median();
        float frameSeconds = 1.0f / 60.0f;
        // A cycle that takes longer than this much game time is reported as stuck.
        double cycleLimitSeconds = 600.0;
        // Plays this source instead of the bot (a replay): no bot is made.
        std::shared_ptr<Engine::IInputSource> input;
        // Keeps what the input source delivers each frame (Recorder), for a replay file.
        bool recordInput = false;
        // Watches the game before every frame (Watcher): state digests each second, the outcome.
        bool watch = false;
    };

    // Loads the game; on failure returns null and says why in `error`.
    static std::unique_ptr<RaceSimulator> Start(const Setup& setup, std::string& error);
    ~RaceSimulator();

    // The bot's skill from the next frame on.
    void SetSkill(Engine::BotSkill skill);
    // Plays one cycle from the menu to the next menu; none, with `error` set, when it does not get there.
    std::optional<RaceReport> PlayCycle(std::string& error);

    // Plays frames with no end condition (a replay plays the recorded number).
    void PlayFrames(uint64_t frames);

    uint64_t FramesRun() const;
    // Present when the setup asked for them.
    Engine::InputRecorder* Recorder() const { return _recorder.get(); }
    RaceWatcher* Watcher() const { return _watcher.get(); }
    Engine::Scene& GetScene();
    // The whole loaded game (content database, saved values, container, scene).
    Game::Composition::LoadedGame& LoadedGame();
    // The frame loop and the bot, for callers that step the game frame by frame inside a cycle (a bench
    // measuring the middle of a race); the loop's before-frame callback steps the bot. No bot when the setup
    // gave an input source.
    Engine::App& GetApp();
    Engine::BotPlayer& Bot();

private:
    explicit RaceSimulator(const Setup& setup);
    // The active game state, or none before the first state is pushed.
    std::optional<States::State> CurrentState() const;
    void Entered(States::State state, RaceReport& report);
    // Whether the fade panel is up (its node is drawn); the panel is looked up in the scene once.
    bool FadeShown();

    Setup _setup;
    std::unique_ptr<Game::Composition::LoadedGame> _game;
    Engine::Scene* _scene = nullptr;
    std::unique_ptr<Engine::App> _app;
    std::shared_ptr<Engine::ScriptedInput> _finger;
    std::unique_ptr<Engine::BotPlayer> _bot;
    std::shared_ptr<Engine::InputRecorder> _recorder;
    std::unique_ptr<RaceWatcher> _watcher;
    Engine::Ref<Ui::Panels::TransitionFadePanel> _fade;
    double _raceStart = 0.0;
    int _hits = 0;
    int _perfectHits = 0;
};

} // namespace Lumberlane
