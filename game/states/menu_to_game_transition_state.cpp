/*
 * Bridges the menu and the race by waiting for the start transition's Finished event. StartGame
 * asks the manager to switch, which calls Exit; that drops the subscription and moves the camera
 * before GameState is entered. Without a transition nothing here leaves the state.
 */
#include "game/states/menu_to_game_transition_state.h"

#include "engine/content/field_visitor.h"
#include "game/camera/cameras_switcher.h"
#include "game/states/game_states_manager.h"
#include "game/states/start_game_transition.h"

namespace States {

void MenuToGameTransitionState::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Dependency("startGameTransition", startGameTransition);
    visitor.Dependency("camerasSwitcher", _camerasSwitcher);
}

void MenuToGameTransitionState::Enter(AState*) {
    if (auto* transition = startGameTransition.Get()) {
        transition->Activate();
        transition->Finished.Add(this, &MenuToGameTransitionState::StartGame);
    }
}

// Runs for a switch from elsewhere too, so a Finished that comes later cannot start the race a
// second time.
void MenuToGameTransitionState::Exit(AState*) {
    Unsubscribe();
    if (auto* cameras = _camerasSwitcher.Get()) {
        cameras->ToGame();
    }
}

void MenuToGameTransitionState::StartGame() {
    if (GameStatesManager* manager = Manager()) {
        manager->StartGame();
    }
}

void MenuToGameTransitionState::OnDisable() {
    Unsubscribe();
}

void MenuToGameTransitionState::Unsubscribe() {
    if (auto* transition = startGameTransition.Get()) {
        transition->Finished.Remove(this, &MenuToGameTransitionState::StartGame);
    }
}

} // namespace States
