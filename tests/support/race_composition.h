#pragma once
// The shipped race scene's single instances bound the way the game's installers bind them (the scene
// components that exist so far, plus the level creator and the analytics compiler as plain objects), and
// the container installed: dependencies filled, the level manager initialized.

#include "engine/camera/virtual_camera.h"
#include "engine/content/container.h"
#include "engine/scene/scene.h"
#include "game/analytics/levels_progression_compiler.h"
#include "game/camera/cameras_switcher.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/level/fog_controller.h"
#include "game/level/level_creator.h"
#include "game/level/levels_manager.h"
#include "game/level/location_environment_loader.h"
#include "game/level/win_lose_checker.h"
#include "game/states/start_game_transition.h"
#include "game/ui/locations_progress_loader.h"

namespace TestSupport {

struct RaceComposition {
    Engine::Container container;
    Level::LevelsManager* levelsManager = nullptr;
    Level::LevelCreator* levelCreator = nullptr;
    Ui::Components::LocationsProgressLoader* locationsProgressLoader = nullptr;
    Level::WinLoseChecker* winLoseChecker = nullptr;
    Cam::Scripts::CamerasSwitcher* camerasSwitcher = nullptr;
    Level::LocationEnvironmentLoader* environmentLoader = nullptr;
    Gameplay::Transitions::StartGameTransition* startGameTransition = nullptr;
    Level::FogController* fogController = nullptr;
    Services::Analytics::LevelsProgressionСompiler* compiler = nullptr;
    Gameplay::Character::UnitsController* unitsController = nullptr;

    // False when a single instance is missing from the scene or a dependency is left unfilled.
    bool Install(Engine::Scene& scene) {
        levelsManager = container.Bind(scene.FindComponent<Level::LevelsManager>());
        levelCreator = &container.BindNew<Level::LevelCreator>(scene);
        locationsProgressLoader =
            container.Bind(scene.FindComponent<Ui::Components::LocationsProgressLoader>());
        winLoseChecker = container.Bind(scene.FindComponent<Level::WinLoseChecker>());
        camerasSwitcher = container.Bind(scene.FindComponent<Cam::Scripts::CamerasSwitcher>());
        environmentLoader = container.Bind(scene.FindComponent<Level::LocationEnvironmentLoader>());
        startGameTransition =
            container.Bind(scene.FindComponent<Gameplay::Transitions::StartGameTransition>());
        fogController = container.Bind(scene.FindComponent<Level::FogController>());
        compiler = &container.BindNew<Services::Analytics::LevelsProgressionСompiler>();
        unitsController = container.Bind(scene.FindComponent<Gameplay::Character::UnitsController>());
        const bool found = levelsManager && locationsProgressLoader && winLoseChecker && camerasSwitcher &&
                           environmentLoader && startGameTransition && fogController && unitsController;
        return found && container.Install(scene);
    }
};

} // namespace TestSupport
