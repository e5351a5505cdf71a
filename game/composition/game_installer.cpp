/*
 * Binds the objects that run the game flow and the levels, taking most from the scene and having
 * the container create three plain ones. The order of the lines matters, because the container
 * initializes in binding order: moving a line also moves that object's initialization relative to
 * the others. Compose runs this installer first, so these bindings come before those of the
 * gameplay objects and the panels.
 */
#include "game/composition/game_installer.h"

#include "game/analytics/levels_progression_compiler.h"
#include "game/camera/cameras_switcher.h"
#include "game/composition/scene_bindings.h"
#include "game/haptics/audio_controller.h"
#include "game/level/colors_controller.h"
#include "game/level/fog_controller.h"
#include "game/level/level_creator.h"
#include "game/level/levels_loader.h"
#include "game/level/levels_manager.h"
#include "game/level/location_environment_loader.h"
#include "game/level/win_lose_checker.h"
#include "game/states/game_states_manager.h"
#include "game/states/start_game_transition.h"
#include "game/ui/locations_progress_loader.h"

namespace Game::Composition {

void GameInstaller::InstallBindings(SceneBindings& bindings) {
    bindings.BindFromScene<Level::LevelsManager>();
    // The scene is passed along for LevelCreator's construction; the other two BindNew calls pass
    // nothing.
    bindings.container.BindNew<Level::LevelCreator>(bindings.scene);
    bindings.BindFromScene<Ui::Components::LocationsProgressLoader>();
    // Bound ahead of GameStatesManager, so the win/lose checker is initialized before the state
    // manager.
    bindings.BindFromScene<Level::WinLoseChecker>();
    bindings.BindFromScene<Cam::Scripts::CamerasSwitcher>();
    bindings.BindFromScene<Level::LevelsLoader>();
    bindings.BindFromScene<Level::LocationEnvironmentLoader>();
    bindings.BindFromScene<Gameplay::Transitions::StartGameTransition>();
    bindings.BindFromScene<Level::FogController>();
    bindings.container.BindNew<Colors::ColorsController>();
    bindings.container.BindNew<Services::Analytics::LevelsProgressionСompiler>();
    bindings.BindFromScene<States::GameStatesManager>();
    // Not among the game's own bindings above, but its Initialize loads the saved switches, so it is
    // bound last here: the switches are read before the panels initialize.
    bindings.BindFromScene<Haptic::Scripts::AudioController>();
}

} // namespace Game::Composition
