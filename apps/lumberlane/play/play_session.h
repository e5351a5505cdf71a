#pragma once

#include <filesystem>

namespace Engine {
class GameWindow;
class Scene;
} // namespace Engine

namespace Game::Composition {
class LoadedGame;
}

namespace Lumberlane {

// The game a window plays, as the development overlay sees it: the loaded game (content database, saved
// values, container, scene), its content folder and the window's current size.
class PlaySession {
public:
    PlaySession(Game::Composition::LoadedGame& game, std::filesystem::path contentFolder,
                const Engine::GameWindow& window)
        : _game(game), _contentFolder(std::move(contentFolder)), _window(window) {}

    Game::Composition::LoadedGame& Game() { return _game; }
    Engine::Scene& Scene();
    const std::filesystem::path& ContentFolder() const { return _contentFolder; }
    int WindowWidth() const;
    int WindowHeight() const;

private:
    Game::Composition::LoadedGame& _game;
    std::filesystem::path _contentFolder;
    const Engine::GameWindow& _window;
};

} // namespace Lumberlane
