/*
 * Binds the interface's panels, each found in the scene. Compose runs this installer last, so
 * panels that ask for initialization get it after the game and gameplay objects, in the order of
 * the lines below.
 */
#include "game/composition/interface_installer.h"

#include "game/composition/scene_bindings.h"
#include "game/ui/complete_panel.h"
#include "game/ui/game_over_panel.h"
#include "game/ui/game_panel.h"
#include "game/ui/menu_panel.h"
#include "game/ui/shared_panel.h"
#include "game/ui/transition_fade_panel.h"

namespace Game::Composition {

void InterfaceInstaller::InstallBindings(SceneBindings& bindings) {
    bindings.BindFromScene<Ui::Panels::MenuPanel>();
    bindings.BindFromScene<Ui::Panels::GamePanel>();
    bindings.BindFromScene<Ui::Panels::CompletePanel>();
    bindings.BindFromScene<Ui::Panels::GameOverPanel>();
    bindings.BindFromScene<Ui::Panels::SharedPanel>();
    bindings.BindFromScene<Ui::Panels::TransitionFadePanel>();
}

} // namespace Game::Composition
