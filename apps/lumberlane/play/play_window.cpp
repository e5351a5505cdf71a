/*
 * Builds a playable game in a window and steps it one frame at a time. Start opens the window
 * before the game, since the game may take its input from that window, and then adds the renderer,
 * the target, the session and the optional overlay that look at the loaded game. Frame runs
 * events, game and drawing in that order, then watches the state stack for a return to the menu. A
 * recorded race differs in that it plays at a fixed screen size and ends by writing its replay
 * file.
 */
#include "apps/lumberlane/play/play_window.h"

#include "apps/lumberlane/play/play_recording.h"
#include "apps/lumberlane/play/play_session.h"
#include "apps/lumberlane/sim/race_simulator.h"
#include "engine/app/app.h"
#include "engine/camera/screen.h"
#include "engine/input/input.h"
#include "engine/platform/data_directory.h"
#include "engine/window/frame_renderer.h"
#include "engine/window/game_window.h"
#include "engine/window/render_target.h"
#include "engine/window/screenshot.h"
#include "engine/window/window_overlay.h"
#include "game/composition/load_game.h"
#include "game/states/game_states_manager.h"

namespace Lumberlane {

namespace {

// A phone's screen, which a recorded race is played on so that its headless replay sees the same one.
constexpr int kRecordedWidth = Engine::Screen::DefaultWidth;
constexpr int kRecordedHeight = Engine::Screen::DefaultHeight;

// Empty while there is no states manager or no state on its stack, which Frame treats as neither
// the menu nor a departure from it.
std::optional<States::State> CurrentState() {
    const States::GameStatesManager* manager = States::GameStatesManager::Instance();
    const States::AState* top = manager != nullptr ? manager->TopState() : nullptr;
    if (top == nullptr) {
        return std::nullopt;
    }
    return top->Name();
}

} // namespace

std::unique_ptr<PlayWindow> PlayWindow::Start(const PlayOptions& options, std::string& error) {
    std::unique_ptr<PlayWindow> play(new PlayWindow());
    play->_options = options;
    // The bench needs a race without a hand on the mouse, so it turns the bot on even without a
    // chosen skill; the skill then falls back to the median one below.
    play->_botPlays = options.bot.has_value() || options.bench;
    Engine::GameWindow::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    // A run of a set number of frames draws as fast as it can.
    windowOptions.vsync = options.frames == 0 && !options.bench;
    windowOptions.overlayShown = options.overlayShown;
    play->_window = Engine::GameWindow::Open(windowOptions, error);
    if (!play->_window) {
        return nullptr;
    }
    RaceSimulator::Setup setup;
    setup.contentFolder = options.contentFolder;
    setup.dataFolder = Engine::DataDirectory::Resolve(options.dataFolder.string());
    setup.seed = options.seed;
    setup.skill = options.bot.value_or(Engine::BotSkill::Median());
    if (!options.recordFile.empty()) {
        auto recording = PlayRecording::Prepare(options.level, error);
        if (!recording) {
            return nullptr;
        }
        play->_recording = std::make_unique<PlayRecording>(std::move(*recording));
        // Takes the place of the folder resolved above: the recorded race must start from the
        // prepared data alone, not from the player's saved values.
        setup.dataFolder = play->_recording->DataFolder();
        setup.recordInput = true;
        setup.watch = true;
        // Mouse positions must be in the recorded screen's terms, not the window's, or the
        // replayed input would land elsewhere.
        play->_window->Input()->SetScreenSize(kRecordedWidth, kRecordedHeight);
    }
    if (!play->_botPlays) {
        // The mouse is the finger: the game plays the window's input and makes no bot.
        setup.input = play->_window->Input();
    }
    play->_game = RaceSimulator::Start(setup, error);
    if (!play->_game) {
        return nullptr;
    }
    play->_window->SetFeedsGame(!play->_botPlays);
    // A recorded race keeps its own screen size, so the window's size is passed on only when
    // nothing is recorded. Frame makes the same distinction.
    if (!play->_recording) {
        Engine::Screen::SetSize(play->_window->Width(), play->_window->Height());
    }
    play->_renderer = std::make_unique<Engine::FrameRenderer>(play->_game->GetScene(), options.contentFolder,
                                                              &play->_game->LoadedGame().Assets());
    play->_target = std::make_unique<Engine::RenderTarget>();
    play->_session =
        std::make_unique<PlaySession>(play->_game->LoadedGame(), options.contentFolder, *play->_window);
    // The overlay is handed a reference to the session, so the session has to exist first and
    // outlive it.
    if (options.overlay) {
        play->_overlay = options.overlay(*play->_session);
    }
    if (play->_recording) {
        play->_recording->Started(options.contentFolder, *play->_game);
    }
    return play;
}

// The order is spelled out because members would otherwise go in reverse order of declaration,
// which takes the window down before the game. After a Start that failed halfway some pointers are
// null, and resetting those does nothing.
PlayWindow::~PlayWindow() {
    // The overlay and the pictures go before the game they show, the GL objects before the window's context.
    _overlay.reset();
    _session.reset();
    _renderer.reset();
    _target.reset();
    _game.reset();
    // The recording's scratch data folder goes once the game that wrote to it is gone.
    _recording.reset();
    _window.reset();
}

bool PlayWindow::Frame(bool draw) {
    _window->PollEvents();
    if (!_recording) {
        Engine::Screen::SetSize(_window->Width(), _window->Height());
    }
    if (_overlay) {
        _overlay->BeforeFrame();
    }
    _game->GetApp().RunFrames(1);
    if (draw) {
        DrawPicture();
        _target->BlitToWindow(_window->Width(), _window->Height());
        _window->BeginOverlayFrame();
        if (_overlay && _window->OverlayShown()) {
            _overlay->Draw();
        }
        _window->EndOverlayFrame();
    }

    const std::optional<States::State> state = CurrentState();
    // Latches once a state other than the menu is on top; having no state does not count. The
    // states Menu, Game, Menu thus complete a cycle at the second Menu, while the menu the game
    // opens with does not.
    _leftMenu = _leftMenu || (state.has_value() && *state != States::State::Menu);
    if (_leftMenu && state == States::State::Menu && !_cycleComplete) {
        // Set before the write, so the file is written at most once even if Frame is called again
        // afterwards.
        _cycleComplete = true;
        if (_recording) {
            const std::string player = _botPlays ? _options.botSkillName : "person";
            if (!_recording->Write(_options.recordFile, _options.contentFolder, *_game, _options.seed, player,
                                   _failure)) {
                return false;
            }
            // The frame still finishes normally; RunPlay presents it and leaves its loop at the
            // next check for a close request.
            _window->RequestClose();
        }
    }
    return true;
}

// Uses the game's screen size, not the window's. Frame's blit then fits the picture to the window,
// which is how a recorded race can be shown in a window of another size.
void PlayWindow::DrawPicture() {
    _target->Bind(Engine::Screen::Width(), Engine::Screen::Height());
    _renderer->Draw(Engine::Screen::Width(), Engine::Screen::Height());
}

void PlayWindow::Present() {
    _window->Present();
}

// The offscreen target holds no overlay, so a picture with the overlay has to come from the
// window's framebuffer. RunPlay therefore asks for it before Present, while that frame is still
// there to read.
Engine::Picture PlayWindow::Screenshot() const {
    if (_window->OverlayShown()) {
        return Engine::ReadFramebuffer(_window->Width(), _window->Height());
    }
    return _target->Read();
}

} // namespace Lumberlane
