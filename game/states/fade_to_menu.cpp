/*
 * Ties the fade panel's OnFade event to the manager's ToMenu, so the state switch happens when the
 * panel reports and not at the press.
 */
#include "game/states/fade_to_menu.h"

#include "game/states/game_states_manager.h"
#include "game/ui/transition_fade_panel.h"

namespace States {

void StartFadeToMenu(Ui::Panels::TransitionFadePanel* fade, GameStatesManager* manager) {
    if (!fade || !manager || fade->IsFading()) {
        return;
    }
    fade->OnFade.Add(manager, &GameStatesManager::ToMenu);
    fade->Show();
}

// Also called when no fade was started, so Remove has to accept a handler that was not added.
void StopFadeToMenu(Ui::Panels::TransitionFadePanel* fade, GameStatesManager* manager) {
    if (fade && manager) {
        fade->OnFade.Remove(manager, &GameStatesManager::ToMenu);
    }
}

} // namespace States
