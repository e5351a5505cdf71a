#include "apps/lumberlane/play/play_window.h"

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

namespace Lumberlane {

std::unique_ptr<PlayWindow> PlayWindow::Start(const PlayOptions& options, std::string& error) {
    std::unique_ptr<PlayWindow> play(new PlayWindow());
    play->_options = options;
    RaceSimulator::Setup setup;
    setup.contentFolder = options.contentFolder;
    setup.dataFolder = Engine::DataDirectory::Resolve(options.dataFolder.string());
    setup.seed = options.seed;
    setup.skill = options.bot.value_or(Engine::BotSkill::Median());
    play->_game = RaceSimulator::Start(setup, error);
    if (!play->_game) {
        return nullptr;
    }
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
    play->_botPlays = options.bot.has_value() || options.bench;
    if (!play->_botPlays) {
        // The mouse is the finger; the simulator's bot never steps.
        Engine::Input::ResetState();
        Engine::Input::SetSource(play->_window->Input());
        play->_game->GetApp().SetBeforeFrame(nullptr);
    }
    play->_window->SetFeedsGame(!play->_botPlays);
    Engine::Screen::SetSize(play->_window->Width(), play->_window->Height());
    play->_renderer = std::make_unique<Engine::FrameRenderer>(play->_game->GetScene(), options.contentFolder,
                                                              &play->_game->LoadedGame().Assets());
    play->_target = std::make_unique<Engine::RenderTarget>();
    play->_session =
        std::make_unique<PlaySession>(play->_game->LoadedGame(), options.contentFolder, *play->_window);
    if (options.overlay) {
        play->_overlay = options.overlay(*play->_session);
    }
    return play;
}

PlayWindow::~PlayWindow() {
    // The overlay and the pictures go before the game they show, the GL objects before the window's context.
    _overlay.reset();
    _session.reset();
    _renderer.reset();
    _target.reset();
    _game.reset();
    _window.reset();
}

void PlayWindow::Frame() {
    _window->PollEvents();
    Engine::Screen::SetSize(_window->Width(), _window->Height());
    if (_overlay) {
        _overlay->BeforeFrame();
    }
    _game->GetApp().RunFrames(1);
    DrawPicture();
    _target->BlitToWindow(_window->Width(), _window->Height());
    _window->BeginOverlayFrame();
    if (_overlay && _window->OverlayShown()) {
        _overlay->Draw();
    }
    _window->EndOverlayFrame();
}

void PlayWindow::DrawPicture() {
    _target->Bind(Engine::Screen::Width(), Engine::Screen::Height());
    _renderer->Draw(Engine::Screen::Width(), Engine::Screen::Height());
}

void PlayWindow::Present() {
    _window->Present();
}

Engine::Picture PlayWindow::Screenshot() const {
    if (_window->OverlayShown()) {
        return Engine::ReadFramebuffer(_window->Width(), _window->Height());
    }
    return _target->Read();
}

} // namespace Lumberlane
