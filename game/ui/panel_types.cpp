/*
 * Makes the panels and a few UI components known to the type registry by name, then binds three
 * SettingsUi methods to operation names. The two tables are separate: the first names types, the
 * second names calls on a type.
 */
#include "game/ui/panel_types.h"

#include "engine/content/type_registry.h"
#include "engine/scene/component_operations.h"
#include "game/ui/button.h"
#include "game/ui/complete_panel.h"
#include "game/ui/game_over_panel.h"
#include "game/ui/game_panel.h"
#include "game/ui/menu_panel.h"
#include "game/ui/settings_ui.h"
#include "game/ui/shared_panel.h"
#include "game/ui/transition_fade_panel.h"

namespace Ui {

void RegisterPanelTypes(Engine::TypeRegistry& registry) {
    // MenuPanel adds nothing to APanel, yet needs its own entry so that content can name it as a
    // distinct type.
    registry.Register<Panels::MenuPanel>("MenuPanel");
    registry.Register<Panels::SharedPanel>("SharedPanel");
    registry.Register<Panels::GamePanel>("GamePanel");
    registry.Register<Panels::CompletePanel>("CompletePanel");
    registry.Register<Panels::GameOverPanel>("GameOverPanel");
    registry.Register<Panels::TransitionFadePanel>("TransitionFadePanel");
    // "Button" is the engine's clickable control; the game's own button goes by its own name in content.
    registry.Register<Components::Button>("GameButton");
    registry.Register<Components::SettingsUi>("SettingsUi");

    // Each operation pairs a component type with a string and a method pointer. Renaming the
    // method is harmless to content, but changing the string cuts off controls that name it.
    Engine::ComponentOperations::Register<Components::SettingsUi>("Initialize",
                                                                  &Components::SettingsUi::Initialize);
    Engine::ComponentOperations::Register<Components::SettingsUi>("SettingsClick",
                                                                  &Components::SettingsUi::SettingsClick);
    Engine::ComponentOperations::Register<Components::SettingsUi>("ToMenu", &Components::SettingsUi::ToMenu);
}

} // namespace Ui
