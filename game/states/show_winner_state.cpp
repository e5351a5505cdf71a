/*
 * Stages the finish and then decides the result. Enter turns the camera, hands the winner to the
 * units and launches the left-ground sequence; its Finished event calls SwitchState, which sends
 * the flow to the win or the loss screen. Without a sequence nothing here makes that switch.
 */
#include "game/states/show_winner_state.h"

#include "engine/content/field_visitor.h"
#include "game/camera/cameras_switcher.h"
#include "game/character/player.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/level/win_lose_checker.h"
#include "game/obstacles/left_ground_sequence.h"
#include "game/states/game_states_manager.h"

namespace States {

void ShowWinnerState::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Dependency("leftGroundSequence", _leftGroundSequence);
    visitor.Dependency("unitsController", _unitsController);
    visitor.Dependency("winLoseChecker", _winLoseChecker);
    visitor.Dependency("camerasSwitcher", _camerasSwitcher);
}

void ShowWinnerState::Enter(AState*) {
    Gameplay::Character::UnitsController* units = _unitsController.Get();
    if (auto* cameras = _camerasSwitcher.Get()) {
        cameras->ToFinish();
    }
    Level::WinLoseChecker* checker = _winLoseChecker.Get();
    if (units) {
        // A missing checker still puts the units in their finish state, with a null winner.
        units->SetFinishState(checker ? checker->Winner() : nullptr);
    }
    if (auto* sequence = _leftGroundSequence.Get()) {
        // Subscribed before Launch, so a sequence that finishes at once still moves the flow on.
        sequence->Finished.Add(this, &ShowWinnerState::SwitchState);
        sequence->Launch();
    }
}

void ShowWinnerState::Exit(AState*) {
    Unsubscribe();
}

void ShowWinnerState::SwitchState() {
    GameStatesManager* manager = Manager();
    if (!manager) {
        return;
    }
    const Level::WinLoseChecker* checker = _winLoseChecker.Get();
    // Victory is read when the sequence ends, not on entry, and a missing checker counts as a
    // loss.
    if (checker && checker->Victory()) {
        manager->Win();
    } else {
        manager->Lose();
    }
}

void ShowWinnerState::OnDisable() {
    Unsubscribe();
}

void ShowWinnerState::Unsubscribe() {
    if (auto* sequence = _leftGroundSequence.Get()) {
        sequence->Finished.Remove(this, &ShowWinnerState::SwitchState);
    }
}

} // namespace States
