/*
 * Moves the level on at entry and rebuilds the scene for it at exit, with the completion panel
 * shown in between. ToMenu arms the fade; when the fade reports, the manager switches to the menu
 * and so calls Exit here. NextLevel in Enter has to come before LoadLevel in Exit. An absent
 * panel, controller or loader skips just its own step.
 */
#include "game/states/complete_state.h"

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
#include "game/ui/complete_panel.h"
#include "game/ui/shared_panel.h"
#include "game/ui/transition_fade_panel.h"

namespace States {

void CompleteState::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Dependency("levelsManager", _levelsManager);
    visitor.Dependency("levelsLoader", _levelsLoader);
    visitor.Dependency("levelsProgressionСompiler", _levelsProgressionСompiler);
    visitor.Dependency("completePanel", _completePanel);
    visitor.Dependency("sharedPanel", _sharedPanel);
    visitor.Dependency("gameplayController", _gameplayController);
    visitor.Dependency("unitsController", _unitsController);
    visitor.Dependency("transitionFadePanel", _transitionFadePanel);
}

void CompleteState::Enter(AState*) {
    if (auto* levels = _levelsManager.Get()) {
        levels->NextLevel();
    }
    ReportFinish(_levelsProgressionСompiler, Services::Analytics::LevelResult::Win, _unitsController.Get());
    if (auto* panel = _sharedPanel.Get()) {
        panel->Hide();
    }
    if (auto* panel = _completePanel.Get()) {
        panel->Show();
    }
}

void CompleteState::ToMenu() {
    StartFadeToMenu(_transitionFadePanel.Get(), Manager());
}

// On the continue path this runs inside the fade's OnFade call. The race is reset before the level
// is replaced, and MenuState::Enter, which follows, resets the controller once more with the new
// level in place.
void CompleteState::Exit(AState*) {
    StopFadeToMenu(_transitionFadePanel.Get(), Manager());
    if (auto* panel = _completePanel.Get()) {
        panel->Hide();
    }
    if (auto* controller = _gameplayController.Get()) {
        controller->Reset();
    }
    if (auto* loader = _levelsLoader.Get()) {
        loader->LoadLevel();
    }
}

void CompleteState::OnDisable() {
    StopFadeToMenu(_transitionFadePanel.Get(), Manager());
}

} // namespace States
