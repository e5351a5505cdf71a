#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class AssetDatabase;
class Container;
class KeyValueStore;
class Scene;
} // namespace Engine

namespace States {
class GameStatesManager;
}

namespace Game::Composition {

// The scene the game is composed from, relative to the content folder.
inline constexpr std::string_view GameScenePath = "scenes/race.json";

// One whole game built from content, ready for its first frame:
//
//   LoadGameResult loaded = LoadGame("scenes/race.json", "content", dataFolder);
//   if (!loaded) { report(loaded.error); }
//   Engine::App(loaded.game->Scene()).RunFrames(600);
//
// It owns, in order of construction, the content database, the saved-values store of the data folder,
// the container with the plain objects it made, and the scene. Destroying it tears the scene down first
// (so teardown reports still find the store and the analytics client), then the rest, and sends the
// analytics buffer. One game at a time: the store, the analytics client and the layer names are shared
// by the process.
class LoadedGame {
public:
    LoadedGame(std::unique_ptr<Engine::AssetDatabase> assets, std::unique_ptr<Engine::KeyValueStore> store);
    ~LoadedGame();
    LoadedGame(const LoadedGame&) = delete;
    LoadedGame& operator=(const LoadedGame&) = delete;

    Engine::Scene& Scene() { return *_scene; }
    Engine::AssetDatabase& Assets() { return *_assets; }
    Engine::KeyValueStore& Store() { return *_store; }
    Engine::Container& Container() { return *_container; }
    // The scene's state manager (present once the game is wired).
    States::GameStatesManager* StatesManager() const;

private:
    std::unique_ptr<Engine::AssetDatabase> _assets;
    std::unique_ptr<Engine::KeyValueStore> _store;
    std::unique_ptr<Engine::Container> _container;
    std::unique_ptr<Engine::Scene> _scene;
};

struct LoadGameResult {
    std::unique_ptr<LoadedGame> game;
    // What failed, naming the file or the missing piece; empty on success.
    std::string error;

    explicit operator bool() const { return game != nullptr; }
};

// Registers every engine and game type, applies the content's layer and physics settings, installs the
// platform services on `dataFolder` (saved values and the analytics file live there), loads the scene
// document `scenePath` (relative to `contentFolder`) and runs the composition root on it. The scene has
// its input system and the interface's event system, so input from Engine::Input's source reaches the
// controls.
LoadGameResult LoadGame(std::string_view scenePath, const std::filesystem::path& contentFolder,
                        const std::filesystem::path& dataFolder);

} // namespace Game::Composition
