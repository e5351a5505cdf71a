/*
 * Passes each racer's progression value to the bar with the same index. UpdateBars pulls the
 * values from the units controller on each call, while Toggle switches the node whose active state
 * decides whether UpdateBars does anything.
 */
#include "game/ui/units_progress_bar.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"

#include <algorithm>

namespace Ui::Components {

void UnitsProgressBar::UpdateBars() {
    const Gameplay::Character::UnitsController* units = _units.Get();
    if (!units || !GetNode().ActiveInHierarchy()) {
        return;
    }
    const auto& progression = units->Progression();
    // The shortest list sets the limit, so no index runs past an end: 5 bars, 4 units and 3 values
    // update bars 0 to 2.
    const size_t count = std::min({progressBars.size(), units->Units().size(), progression.size()});
    for (size_t i = 0; i < count; ++i) {
        if (ProgressBar* bar = progressBars[i].Get()) {
            bar->Tick(progression[i]);
        }
    }
}

// Unlike UpdateBars, this also reaches bars beyond the roster and works while the group is hidden.
void UnitsProgressBar::Reset() {
    for (const auto& bar : progressBars) {
        if (ProgressBar* shown = bar.Get()) {
            shown->Reset();
        }
    }
}

void UnitsProgressBar::Toggle(bool enabled) {
    GetNode().SetActive(enabled);
}

void UnitsProgressBar::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("progressBars", progressBars);
    visitor.Dependency("units", _units);
}

} // namespace Ui::Components
