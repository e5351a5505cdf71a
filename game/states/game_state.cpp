/*
 * Runs the race between two events. Enter subscribes to the checker's Won and sets the racers
 * going; Won leads through ShowWinner and the manager's switch to Exit, which undoes the
 * subscription, the panels and the activation. In between, Tick refreshes the progressions, the
 * same values ReportFinish later reads for the player's progress. OnDisable is separate from Exit
 * and covers a race that is abandoned.
 */
#include "game/states/game_state.h"

#include "engine/content/field_visitor.h"
#include "game/analytics/analytics_manager.h"
#include "game/analytics/levels_progression_compiler.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/level/gameplay_controller.h"
#include "game/level/levels_manager.h"
#include "game/level/win_lose_checker.h"
#include "game/obstacles/transparency_maker.h"
#include "game/states/game_states_manager.h"
#include "game/states/report_finish.h"
#include "game/ui/game_panel.h"
#include "game/ui/shared_panel.h"

namespace States {

void GameState::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Dependency("levelsManager", _levelsManager);
    visitor.Dependency("levelsProgressionСompiler", _levelsProgressionСompiler);
    visitor.Dependency("gamePanel", _gamePanel);
    visitor.Dependency("sharedPanel", _sharedPanel);
    visitor.Dependency("gameplayController", _gameplayController);
    visitor.Dependency("winLoseChecker", _winLoseChecker);
    visitor.Dependency("transparencyMaker", _transparencyMaker);
    visitor.Dependency("unitsController", _unitsController);
}

// The manager's own ShowWinnerState, through this state so the subscription is this state's to remove.
void GameState::ShowWinner() {
    if (GameStatesManager* manager = Manager()) {
        manager->ShowWinnerState();
    }
}

void GameState::Enter(AState*) {
    // Subscribed before the units are activated below, so an arrival straight after activation is
    // heard.
    if (auto* checker = _winLoseChecker.Get()) {
        checker->Won.Add(this, &GameState::ShowWinner);
    }
    if (auto* levels = _levelsManager.Get()) {
        levels->IncrementTotalGamesPlayed();
    }
    // The start record is read and sent just when StartGame returns true; without a compiler, or
    // on false, the race begins all the same.
    if (_levelsProgressionСompiler && _levelsProgressionСompiler->StartGame()) {
        Services::Analytics::AnalyticsManager::TrackStartLevelProgression(
            _levelsProgressionСompiler->StartLevelProgressionData());
    }
    if (auto* panel = _gamePanel.Get()) {
        panel->Show();
    }
    if (auto* panel = _sharedPanel.Get()) {
        panel->Show();
    }
    if (auto* units = _unitsController.Get()) {
        units->Activate();
    }
    if (auto* transparency = _transparencyMaker.Get()) {
        transparency->Activate();
    }
}

void GameState::Tick() {
    // The units' progressions are refreshed before the panel, so a bar drawn from them shows this
    // frame's values and not the last one's.
    if (auto* units = _unitsController.Get()) {
        units->UpdateProgressions();
    }
    if (auto* panel = _gamePanel.Get()) {
        panel->UpdateProgressions();
    }
}

// Reached from inside Won when a racer finishes, because ShowWinner makes the manager switch state
// synchronously. The units are deactivated here before ShowWinnerState::Enter gives them their
// finish state.
void GameState::Exit(AState*) {
    if (auto* checker = _winLoseChecker.Get()) {
        checker->Won.Remove(this, &GameState::ShowWinner);
    }
    if (auto* panel = _sharedPanel.Get()) {
        panel->Hide();
    }
    if (auto* panel = _gamePanel.Get()) {
        panel->Hide();
    }
    if (auto* units = _unitsController.Get()) {
        units->Deactivate();
    }
    if (auto* transparency = _transparencyMaker.Get()) {
        transparency->Deactivate();
    }
}

// Not tied to this state being active, so FinishGame's answer inside ReportFinish decides whether
// a Leave record is sent.
void GameState::OnDisable() {
    // At teardown the roster or the progression may already be gone; a report built from them would
    // carry made-up values, so none is sent.
    if (!_levelsProgressionСompiler || !Engine::IsPresent(_levelsManager) ||
        !Engine::IsPresent(_unitsController)) {
        return;
    }
    ReportFinish(_levelsProgressionСompiler, Services::Analytics::LevelResult::Leave, _unitsController.Get());
}

} // namespace States
