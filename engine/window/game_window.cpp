/*
 * Opens the window in layers (SDL video, window, OpenGL context, ImGui) and takes them down in
 * reverse. Each frame PollEvents drains SDL's queue through HandleEvent, which shows every event
 * to ImGui and then passes the game's share to the shared WindowInput. Overlay drawing goes
 * between BeginOverlayFrame and EndOverlayFrame, and Present comes last.
 */
#include "engine/window/game_window.h"

#include "engine/window/gl.h"
#include "engine/window/key_mapping.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace Engine {

std::unique_ptr<GameWindow> GameWindow::Open(const Options& options, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // Created before the SDL window, so that on a later failure the destructor releases whatever
    // exists by then and balances SDL_Init.
    std::unique_ptr<GameWindow> window(new GameWindow());
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window->_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (window->_window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (window->_context == nullptr) {
        error = std::string("cannot get an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Without a file name ImGui neither loads nor saves its window layout.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window->_window, window->_context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // Set only once both backends are up, since the destructor shuts them down on this flag.
    window->_imgui = true;
    window->_overlayShown = options.overlayShown;
    window->RefreshSize();
    return window;
}

// ImGui goes first because its OpenGL backend deletes objects that live in the context. Each check
// covers an Open that stopped early.
GameWindow::~GameWindow() {
    if (_imgui) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (_context != nullptr) {
        SDL_GL_DeleteContext(_context);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::RefreshSize() {
    SDL_GL_GetDrawableSize(_window, &_width, &_height);
    _input->SetWindowSize(_width, _height);
}

void GameWindow::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
    RefreshSize();
}

void GameWindow::HandleEvent(const SDL_Event& event) {
    // ImGui gets each event even while the overlay is hidden, which keeps its mouse and key state
    // current. Its capture flags count only while the overlay is shown.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    const bool overlayTakesMouse = _overlayShown && io.WantCaptureMouse;
    const bool overlayTakesKeys = _overlayShown && io.WantCaptureKeyboard;
    switch (event.type) {
    case SDL_QUIT:
        _closeRequested = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            _closeRequested = true;
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Once focus is gone the releases may go to another window, so keys and buttons held
            // now would otherwise stay down.
            _input->ReleaseAll();
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Done at once, so that later events in the same queue already meet the new size.
            RefreshSize();
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && _feedsGame && !overlayTakesMouse) {
            _input->MouseDown(event.button.x, event.button.y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // A release always reaches the game, so a press it saw never stays held.
        if (event.button.button == SDL_BUTTON_LEFT && _feedsGame) {
            _input->MouseUp(event.button.x, event.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        // A drag that began in the game keeps moving even when it passes over the overlay.
        if (_feedsGame && (!overlayTakesMouse || _input->PointerDown())) {
            _input->MouseMove(event.motion.x, event.motion.y);
        }
        break;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F1) {
            // Auto-repeat is ignored; otherwise holding F1 would flip the overlay on and off.
            if (event.key.repeat == 0) {
                _overlayShown = !_overlayShown;
            }
            break;
        }
        if (_feedsGame && !overlayTakesKeys) {
            _input->KeyDown(KeyFromSdl(event.key.keysym.sym));
        }
        break;
    case SDL_KEYUP:
        // Unlike presses, releases ignore the overlay, so a key pressed before it took the
        // keyboard does not stay held.
        if (_feedsGame) {
            _input->KeyUp(KeyFromSdl(event.key.keysym.sym));
        }
        break;
    default:
        break;
    }
}

void GameWindow::BeginOverlayFrame() {
    // The backends go before ImGui::NewFrame because they supply the display size, elapsed time
    // and input it works from.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void GameWindow::EndOverlayFrame() {
    ImGui::Render();
    glViewport(0, 0, _width, _height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void GameWindow::Present() {
    SDL_GL_SwapWindow(_window);
}

} // namespace Engine
