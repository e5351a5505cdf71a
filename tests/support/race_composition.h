#pragma once
// The shipped race scene wired by the game's own composition root (its installers, the container's
// filling and the initialization in binding order), with the single instances the race tests drive.
#include "engine/camera/virtual_camera.h"
#include "engine/content/container.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/analytics/levels_progression_compiler.h"
#include "game/camera/cameras_switcher.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/composition/composition_root.h"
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

    RaceComposition() = default;
    RaceComposition(const RaceComposition&) = delete;
    RaceComposition& operator=(const RaceComposition&) = delete;
    // The scene's components hold the container's plain objects (the analytics compiler, the level
    // creator), so the scene is torn down here, while they still exist, as the game's own teardown does.
    ~RaceComposition() {
        if (!_scene) {
            return;
        }
        const std::vector<Engine::Node*> roots = _scene->Roots();
        for (Engine::Node* root : roots) {
            root->SetActive(false);
        }
        for (Engine::Node* root : roots) {
            _scene->Destroy(root);
        }
        _scene->FlushDestroyed();
    }

    // False when a single instance is missing from the scene or a dependency is left unfilled.
    bool Install(Engine::Scene& scene) {
        _scene = &scene;
        if (!Game::Composition::Compose(container, scene).empty()) {
            return false;
        }
        levelsManager = container.Resolve<Level::LevelsManager>();
        levelCreator = container.Resolve<Level::LevelCreator>();
        locationsProgressLoader = container.Resolve<Ui::Components::LocationsProgressLoader>();
        winLoseChecker = container.Resolve<Level::WinLoseChecker>();
        camerasSwitcher = container.Resolve<Cam::Scripts::CamerasSwitcher>();
        environmentLoader = container.Resolve<Level::LocationEnvironmentLoader>();
        startGameTransition = container.Resolve<Gameplay::Transitions::StartGameTransition>();
        fogController = container.Resolve<Level::FogController>();
        compiler = container.Resolve<Services::Analytics::LevelsProgressionСompiler>();
        unitsController = container.Resolve<Gameplay::Character::UnitsController>();
        return true;
    }

private:
    Engine::Scene* _scene = nullptr;
};

} // namespace TestSupport
