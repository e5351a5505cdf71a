#pragma once

#include "apps/lumberlane/play/play_options.h"
#include "engine/window/screenshot.h"

#include <memory>
#include <string>

namespace Engine {
class FrameRenderer;
class GameWindow;
class RenderTarget;
class WindowOverlay;
} // namespace Engine

namespace Lumberlane {

class PlayRecording;
class PlaySession;
class RaceSimulator;

// The game in a window, frame by frame: the simulator's composition and frame (with its bot, or the mouse
// as the finger), the picture drawn at the screen's size into an offscreen target and shown on the
// window, and the overlay's ImGui frame on top. RunPlay loops over it; the window tests step it.
class PlayWindow {
public:
    // Loads the game and opens the window; null with the reason in `error`.
    static std::unique_ptr<PlayWindow> Start(const PlayOptions& options, std::string& error);
    ~PlayWindow();

    // Window events, the overlay's BeforeFrame, one game frame, the picture, the overlay. When recording,
    // the frame that brings the game back to the menu after its race writes the replay file and asks the
    // window to close; false when that write failed (Failure says why).
    // `draw` false plays the frame without a picture (a test hurrying a race along).
    bool Frame(bool draw = true);
    const std::string& Failure() const { return _failure; }
    // The game went from the menu through a race and back to the menu.
    bool CycleComplete() const { return _cycleComplete; }
    // Draws the picture of the scene as it stands (no game frame), into the offscreen target.
    void DrawPicture();
    void Present();
    // The last picture drawn; with the overlay shown, the window's own picture, overlay and all.
    Engine::Picture Screenshot() const;

    RaceSimulator& Game() { return *_game; }
    Engine::GameWindow& Window() { return *_window; }
    Engine::FrameRenderer& Renderer() { return *_renderer; }
    bool BotPlays() const { return _botPlays; }

private:
    PlayWindow() = default;

    PlayOptions _options;
    std::unique_ptr<RaceSimulator> _game;
    std::unique_ptr<Engine::GameWindow> _window;
    std::unique_ptr<Engine::FrameRenderer> _renderer;
    std::unique_ptr<Engine::RenderTarget> _target;
    std::unique_ptr<PlaySession> _session;
    std::unique_ptr<Engine::WindowOverlay> _overlay;
    std::unique_ptr<PlayRecording> _recording;
    bool _botPlays = false;
    bool _leftMenu = false;
    bool _cycleComplete = false;
    std::string _failure;
};

} // namespace Lumberlane
