/*
 * Lays out the cells and their shared fill for one tree, then passes health changes on. LoadHealth
 * is the full reset, setting each cell and both fill layers; UpdateHealth moves only the fill and
 * leaves the cells as loaded.
 */
#include "game/ui/health_cells_bar.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "game/ui/health_bar_cell.h"
#include "game/ui/health_bar_fill.h"

namespace Ui::Components {

void HealthCellsBar::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("fill", fill);
    visitor.Field("cells", cells);
}

void HealthCellsBar::LoadHealth(int current, int max) {
    StopAllRoutines();
    for (size_t i = 0; i < cells.size(); ++i) {
        HealthBarCell* cell = cells[i].Get();
        if (!cell) {
            continue;
        }
        const int index = static_cast<int>(i);
        // With current 2, max 3 and five cells, cells 0 and 1 are drawn, 2 keeps its place blank,
        // and 3 and 4 are hidden.
        if (index < max) {
            cell->Show();
            if (index < current) {
                cell->Activate();
            } else {
                cell->Deactivate();
            }
        } else {
            cell->Hide();
        }
    }
    if (HealthBarFill* bar = fill.Get()) {
        bar->SetWidth(max);
        bar->SetFill(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f);
        // SetFill does not end a running drain, which would pull the damage layer back towards its
        // old target.
        bar->Stop();
    }
}

void HealthCellsBar::UpdateHealth(float value, bool multiplied) {
    if (HealthBarFill* bar = fill.Get()) {
        bar->Fill(value, multiplied);
    }
}

void HealthCellsBar::Show(const Engine::Vec3& position) {
    GetNode().SetPosition(position);
    GetNode().SetActive(true);
}

void HealthCellsBar::Hide() {
    GetNode().SetActive(false);
}

} // namespace Ui::Components
