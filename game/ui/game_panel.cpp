/*
 * Passes the panel's events on to its two bars: enabling resets the racers' bars, hiding also
 * hides the health cells, and progress calls are forwarded. Either bar may be unset, and its part
 * is then skipped.
 */
#include "game/ui/game_panel.h"

#include "engine/content/field_visitor.h"
#include "game/ui/health_cells_bar.h"
#include "game/ui/units_progress_bar.h"

namespace Ui::Panels {

void GamePanel::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("bar", bar);
    visitor.Field("healthBar", healthBar);
}

void GamePanel::OnEnable() {
    if (Components::UnitsProgressBar* bars = bar.Get()) {
        bars->Reset();
    }
}

void GamePanel::Hide() {
    APanel::Hide();
    if (Components::HealthCellsBar* cells = healthBar.Get()) {
        cells->Hide();
    }
}

void GamePanel::EnableEnemiesProgression(bool enable) {
    if (Components::UnitsProgressBar* bars = bar.Get()) {
        bars->Toggle(enable);
    }
}

void GamePanel::UpdateProgressions() {
    if (Components::UnitsProgressBar* bars = bar.Get()) {
        bars->UpdateBars();
    }
}

} // namespace Ui::Panels
