/*
 * Reports the loss on entry, keeps the game-over panel up until ToMenu starts the fade, and
 * prepares the level again on exit. The flow mirrors CompleteState, except that entry does not
 * call NextLevel and exit resets the levels manager.
 */
#include "game/states/game_over_state.h"

#include "engine/content/field_visitor.h"
#include "game/analytics/levels_progression_compiler.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/level/gameplay_controller.h"
#include "game/level/levels_loader.h"
#include "game/level/levels_manager.h"
#include "game/states/fade_to_menu.h"
#include "game/states/game_states_manager.h"
#include "game/states/report_finish.h"
#include "game/ui/game_over_panel.h"
#include "game/ui/shared_panel.h"
#include "game/ui/transition_fade_panel.h"

namespace States {

void GameOverState::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Dependency("levelsManager", _levelsManager);
    visitor.Dependency("levelsLoader", _levelsLoader);
    visitor.Dependency("levelsProgressionСompiler", _levelsProgressionСompiler);
    visitor.Dependency("gameOverPanel", _gameOverPanel);
    visitor.Dependency("sharedPanel", _sharedPanel);
    visitor.Dependency("transitionFadePanel", _transitionFadePanel);
    visitor.Dependency("gameplayController", _gameplayController);
    visitor.Dependency("unitsController", _unitsController);
}

void GameOverState::Enter(AState*) {
    // Nothing in this state has touched the levels manager yet, so the record is compiled before
    // the reset that Exit makes.
    ReportFinish(_levelsProgressionСompiler, Services::Analytics::LevelResult::Lose, _unitsController.Get());
    if (auto* panel = _sharedPanel.Get()) {
        panel->Hide();
    }
    if (auto* panel = _gameOverPanel.Get()) {
        panel->Show();
    }
}

void GameOverState::ToMenu() {
    StartFadeToMenu(_transitionFadePanel.Get(), Manager());
}

// Runs within the manager's switch and before the next state's Enter, so the menu finds the level
// already rebuilt.
void GameOverState::Exit(AState*) {
    StopFadeToMenu(_transitionFadePanel.Get(), Manager());
    if (auto* panel = _gameOverPanel.Get()) {
        panel->Hide();
    }
    if (auto* controller = _gameplayController.Get()) {
        controller->Reset();
    }
    // Has to precede LoadLevel, so that the loader works with the levels manager as the reset
    // leaves it.
    if (auto* levels = _levelsManager.Get()) {
        levels->Reset();
    }
    if (auto* loader = _levelsLoader.Get()) {
        loader->LoadLevel();
    }
}

void GameOverState::OnDisable() {
    StopFadeToMenu(_transitionFadePanel.Get(), Manager());
}

} // namespace States
