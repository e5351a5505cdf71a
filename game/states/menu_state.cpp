/*
 * Prepares the first level while the states are being registered, and on each entry puts the
 * menu's panels, the gameplay controller and the camera in their starting condition. Later levels
 * are loaded by the result states' Exit, which runs before Enter here, so Enter can reset the
 * controller without loading anything.
 */
#include "game/states/menu_state.h"

#include "engine/content/field_visitor.h"
#include "engine/time/time.h"
#include "game/camera/cameras_switcher.h"
#include "game/level/gameplay_controller.h"
#include "game/level/levels_loader.h"
#include "game/states/game_states_manager.h"
#include "game/ui/menu_panel.h"
#include "game/ui/shared_panel.h"

namespace States {

void MenuState::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Dependency("levelsLoader", _levelsLoader);
    visitor.Dependency("menuPanel", _menuPanel);
    visitor.Dependency("sharedPanel", _sharedPanel);
    visitor.Dependency("gameplayController", _gameplayController);
    visitor.Dependency("camerasSwitcher", _camerasSwitcher);
}

void MenuState::Initialize(GameStatesManager& manager) {
    AState::Initialize(manager);
    // Set once at registration, since no other state here changes the frame rate.
    Engine::Time::SetTargetFrameRate(TargetFrameRate);
    if (Level::LevelsLoader* loader = _levelsLoader.Get()) {
        loader->LoadLevel();
    }
}

void MenuState::Enter(AState*) {
    if (auto* panel = _menuPanel.Get()) {
        panel->Show();
    }
    if (auto* panel = _sharedPanel.Get()) {
        panel->Show();
    }
    if (auto* controller = _gameplayController.Get()) {
        controller->Reset();
    }
    if (auto* cameras = _camerasSwitcher.Get()) {
        cameras->ToMenu();
    }
}

// The shared panel is left showing through the run-in; GameState shows it again and hides it on
// its own exit.
void MenuState::Exit(AState*) {
    if (auto* panel = _menuPanel.Get()) {
        panel->Hide();
    }
}

} // namespace States
