/*
 * Loads the current level in one pass over components supplied as dependencies. LoadLevel takes
 * the template from the progression, has the creator make the live copy, then asks CurrentLevel
 * which level to wire, so creation has to come first. The progression and the creator are
 * required; the other components are skipped when absent.
 */
#include "game/level/levels_loader.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/camera/cameras_switcher.h"
#include "game/level/fog_controller.h"
#include "game/level/gameplay_controller.h"
#include "game/level/level_creator.h"
#include "game/level/level_info.h"
#include "game/level/levels_manager.h"
#include "game/level/levels_set.h"
#include "game/level/location_environment_loader.h"
#include "game/level/win_lose_checker.h"
#include "game/states/start_game_transition.h"
#include "game/ui/game_panel.h"
#include "game/ui/locations_progress_loader.h"
#include "game/ui/shared_panel.h"

namespace Level {

void LevelsLoader::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("level", level);
    visitor.Dependency("levelsManager", _levelsManager);
    visitor.Dependency("sharedPanel", _sharedPanel);
    visitor.Dependency("gamePanel", _gamePanel);
    visitor.Dependency("levelCreator", _levelCreator);
    visitor.Dependency("gameplayController", _gameplayController);
    visitor.Dependency("winLoseChecker", _winLoseChecker);
    visitor.Dependency("locationsProgressLoader", _locationsProgressLoader);
    visitor.Dependency("locationEnvironmentLoader", _locationEnvironmentLoader);
    visitor.Dependency("camerasSwitcher", _camerasSwitcher);
    visitor.Dependency("startGameTransition", _startGameTransition);
    visitor.Dependency("fogController", _fogController);
}

LevelInfo* LevelsLoader::CurrentLevel() const {
    // Tested on every call with nothing cached, so a placed level wins even after a copy was
    // created.
    if (LevelInfo* placed = level.Get(); Engine::IsPresent(placed)) {
        return placed;
    }
    return _levelCreator ? _levelCreator->Level() : nullptr;
}

void LevelsLoader::LoadLevel() {
    LevelsManager* levels = _levelsManager.Get();
    if (!levels || !_levelCreator) {
        Engine::Log::Error("LevelsLoader on '" + GetNode().Path() +
                           "' has no level progression to load from");
        return;
    }
    // The caption gets the counter, which does not wrap with the catalogue. With locations of 3
    // and 2 levels, a saved counter of 7 is passed as 7, while the template resolved at start-up
    // is the second level of the first location.
    if (auto* panel = _sharedPanel.Get()) {
        panel->UpdateLevel(levels->Level());
    }
    _levelCreator->Create(levels->Info());

    LevelInfo* current = CurrentLevel();
    if (!current) {
        Engine::Log::Error("LevelsLoader on '" + GetNode().Path() + "': there is no level " +
                           std::to_string(levels->Level()) + " to load; nothing is wired to it");
        return;
    }
    if (auto* checker = _winLoseChecker.Get()) {
        checker->Load(*current);
    }
    if (auto* row = _locationsProgressLoader.Get()) {
        row->Load();
    }
    // Comes from the progression even when a placed level is wired, so that level gets this
    // location's look and fog. When null, both are skipped and the rest still loads.
    const LevelsSet* location = levels->CurrentSet();
    if (auto* look = _locationEnvironmentLoader.Get(); look && location) {
        look->Load(location->environmentSettings);
    }
    if (auto* controller = _gameplayController.Get()) {
        controller->Load(*current);
    }
    if (auto* transition = _startGameTransition.Get()) {
        transition->Load(*current);
    }
    if (auto* fog = _fogController.Get(); fog && location) {
        fog->Load(location->fogSettings);
        fog->Reset();
    }
    // Set for both outcomes, so a level without enemies also switches off what an earlier level
    // switched on.
    if (auto* panel = _gamePanel.Get()) {
        panel->EnableEnemiesProgression(!current->EnemiesBehaviours().empty());
    }
    if (auto* cameras = _camerasSwitcher.Get()) {
        cameras->LoadFinish(current->CameraFinishPoint());
    }
}

void LevelsLoader::Reset() {
    // Has to run before LoadLevel, which reads the counter, template and location that this call
    // sets.
    if (auto* levels = _levelsManager.Get()) {
        levels->ResetLevel();
    }
    LoadLevel();
}

} // namespace Level
