#include "apps/lumberlane/play/play_options.h"
#include "apps/lumberlane/play/play_session.h"
#include "apps/lumberlane/play/window_bench.h"
#include "apps/lumberlane/sim/race_simulator.h"
#include "engine/app/app.h"
#include "engine/camera/screen.h"
#include "engine/input/input.h"
#include "engine/platform/data_directory.h"
#include "engine/window/frame_renderer.h"
#include "engine/window/game_window.h"
#include "engine/window/render_target.h"
#include "engine/window/window_overlay.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace Lumberlane {

namespace {

// One frame of the window: the game's frame, then its picture, then the overlay over it.
class PlayLoop {
public:
    PlayLoop(const PlayOptions& options, RaceSimulator& game, Engine::GameWindow& window)
        : _options(options), _game(game), _window(window),
          _renderer(game.GetScene(), options.contentFolder),
          _session(game.LoadedGame(), options.contentFolder, window) {
        if (_options.overlay) {
            _overlay = _options.overlay(_session);
        }
    }

    void Frame() {
        _window.PollEvents();
        Engine::Screen::SetSize(_window.Width(), _window.Height());
        if (_overlay) {
            _overlay->BeforeFrame();
        }
        _game.GetApp().RunFrames(1);
        DrawPicture();
        _window.BeginOverlayFrame();
        if (_overlay && _window.OverlayShown()) {
            _overlay->Draw();
        }
        _window.EndOverlayFrame();
    }

    // The game's picture at the screen's size, shown on the window.
    void DrawPicture() {
        _target.Bind(Engine::Screen::Width(), Engine::Screen::Height());
        _renderer.Draw(Engine::Screen::Width(), Engine::Screen::Height());
        _target.BlitToWindow(_window.Width(), _window.Height());
    }

    Engine::Picture Screenshot() const { return _target.Read(); }
    Engine::FrameRenderer& Renderer() { return _renderer; }
    Engine::RenderTarget& Target() { return _target; }

private:
    const PlayOptions& _options;
    RaceSimulator& _game;
    Engine::GameWindow& _window;
    Engine::FrameRenderer _renderer;
    Engine::RenderTarget _target;
    PlaySession _session;
    std::unique_ptr<Engine::WindowOverlay> _overlay;
};

} // namespace

int RunPlay(const PlayOptions& options) {
    RaceSimulator::Setup setup;
    setup.contentFolder = options.contentFolder;
    setup.dataFolder = Engine::DataDirectory::Resolve(options.dataFolder.string());
    setup.seed = options.seed;
    setup.skill = options.bot.value_or(Engine::BotSkill::Median());
    std::string error;
    auto game = RaceSimulator::Start(setup, error);
    if (!game) {
        std::fprintf(stderr, "lumberlane play: %s\n", error.c_str());
        return 1;
    }
    Engine::GameWindow::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    // A run of a set number of frames draws as fast as it can.
    windowOptions.vsync = options.frames == 0 && !options.bench;
    windowOptions.overlayShown = options.overlayShown;
    auto window = Engine::GameWindow::Open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "lumberlane play: %s\n", error.c_str());
        return 1;
    }
    const bool botPlays = options.bot.has_value() || options.bench;
    if (!botPlays) {
        // The mouse is the finger; the simulator's bot never steps.
        Engine::Input::ResetState();
        Engine::Input::SetSource(window->Input());
        game->GetApp().SetBeforeFrame(nullptr);
    }
    window->SetFeedsGame(!botPlays);

    PlayLoop loop(options, *game, *window);
    if (options.bench) {
        return RunWindowBench(*game, [&] { loop.DrawPicture(); }, [&] { window->Present(); });
    }
    const auto frameLength = std::chrono::duration<double>(game->GetApp().FrameLength());
    auto next = std::chrono::steady_clock::now();
    for (uint64_t frame = 0; !window->CloseRequested(); ++frame) {
        loop.Frame();
        const bool last = options.frames != 0 && frame + 1 >= options.frames;
        if (last && !options.screenshot.empty()) {
            if (!Engine::WritePng(options.screenshot, loop.Screenshot(), error)) {
                std::fprintf(stderr, "lumberlane play: %s\n", error.c_str());
                return 1;
            }
        }
        window->Present();
        if (last) {
            break;
        }
        if (options.frames == 0) {
            // The game advances by fixed frames; real time only paces them.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameLength);
            const auto now = std::chrono::steady_clock::now();
            if (next > now) {
                std::this_thread::sleep_until(next);
            } else {
                next = now;
            }
        }
    }
    return 0;
}

} // namespace Lumberlane
