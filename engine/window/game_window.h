#pragma once

#include "engine/window/window_input.h"

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace Engine {

// The desktop window: an SDL2 window with an OpenGL 3.3 core context and a Dear ImGui context on the
// SDL2 and OpenGL 3 backends. It turns the window's events into the game's input (WindowInput) unless
// the shown overlay wants them, toggles the overlay with F1, and follows resizes: the drawable size is
// what the game takes as its screen size.
//
//   auto window = GameWindow::Open({"Game", 540, 960}, error);
//   while (!window->CloseRequested()) { window->PollEvents(); ...draw...; window->Present(); }
class GameWindow {
public:
    struct Options {
        std::string title = "Lumberlane";
        int width = 540;
        int height = 960;
        // Swap at the display's rate; off for runs that render as fast as they can (tests, benchmarks).
        bool vsync = true;
        bool overlayShown = false;
    };

    // The window, or null with the reason in `error` (no display, no OpenGL 3.3).
    static std::unique_ptr<GameWindow> Open(const Options& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Handles every pending event.
    void PollEvents();
    // One event, as PollEvents handles it (tests push synthetic ones through SDL's queue instead).
    void HandleEvent(const SDL_Event& event);
    bool CloseRequested() const { return _closeRequested; }
    void RequestClose() { _closeRequested = true; }

    int Width() const { return _width; }
    int Height() const { return _height; }

    // The mouse and keys, shared with the input system.
    const std::shared_ptr<WindowInput>& Input() const { return _input; }
    // Whether window events reach the game (false while the bot plays: the window only shows its game).
    void SetFeedsGame(bool feeds) { _feedsGame = feeds; }

    bool OverlayShown() const { return _overlayShown; }
    void SetOverlayShown(bool shown) { _overlayShown = shown; }

    // Starts and ends the ImGui frame; what is drawn with ImGui in between appears over the game.
    void BeginOverlayFrame();
    void EndOverlayFrame();

    // Shows the frame drawn.
    void Present();
    SDL_Window* Handle() const { return _window; }

private:
    GameWindow() = default;
    void RefreshSize();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _imgui = false;
    std::shared_ptr<WindowInput> _input = std::make_shared<WindowInput>();
    int _width = 0;
    int _height = 0;
    bool _closeRequested = false;
    bool _overlayShown = false;
    bool _feedsGame = true;
};

} // namespace Engine
