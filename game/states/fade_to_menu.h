#pragma once

namespace Ui::Panels {
class TransitionFadePanel;
}

namespace States {

class GameStatesManager;

// The result screens' continue: the menu is entered when the fade has covered the screen. A press while
// a fade already runs is ignored, so the menu is entered once.
void StartFadeToMenu(Ui::Panels::TransitionFadePanel* fade, GameStatesManager* manager);
// Takes the menu back off the fade (on leaving the result state, or when it is disabled).
void StopFadeToMenu(Ui::Panels::TransitionFadePanel* fade, GameStatesManager* manager);

} // namespace States
