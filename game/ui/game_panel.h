#pragma once

#include "engine/core/ref.h"
#include "game/ui/a_panel.h"

namespace Ui::Components {
class HealthCellsBar;
class UnitsProgressBar;
} // namespace Ui::Components

namespace Ui::Panels {

// The race screen: the racers' progress bars and the selected tree's health cells. Every time it is
// shown the bars start empty; hiding it hides the health cells too, so no tree's bar outlives the race.
class GamePanel : public APanel {
public:
    Engine::Ref<Components::UnitsProgressBar> bar;
    Engine::Ref<Components::HealthCellsBar> healthBar;

    void Hide() override;
    // Shows the racers' bars only on levels with rivals.
    void EnableEnemiesProgression(bool enable);
    void UpdateProgressions();

    void OnEnable() override;
    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Ui::Panels
