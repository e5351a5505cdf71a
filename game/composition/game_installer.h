#pragma once

namespace Game::Composition {

struct SceneBindings;

// Binds the game flow's and the levels' single instances, in this order: LevelsManager, LevelCreator,
// LocationsProgressLoader, WinLoseChecker, CamerasSwitcher, LevelsLoader, LocationEnvironmentLoader,
// StartGameTransition, FogController, ColorsController, LevelsProgressionСompiler, GameStatesManager; then
// AudioController, whose initialization loads the player's saved sound, music and vibration switches.
// LevelCreator, ColorsController and the compiler are plain objects the container creates and owns.
class GameInstaller {
public:
    static void InstallBindings(SceneBindings& bindings);
};

} // namespace Game::Composition
