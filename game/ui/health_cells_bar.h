#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"

#include <vector>

namespace Ui::Components {

class HealthBarCell;
class HealthBarFill;

// The selected tree's segmented health bar: one cell per health point under a continuous fill. Hidden
// until a tree is selected, then laid out for that tree and updated on each of its health changes.
class HealthCellsBar : public Engine::Component {
public:
    Engine::Ref<HealthBarFill> fill;
    // A tree of health max uses the first max cells.
    std::vector<Engine::Ref<HealthBarCell>> cells;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // Cells below max are laid out, drawn while below current; the rest leave the row. The fill is sized
    // for max cells, even when there are fewer, and stands still at current / max (0 for a max of 0).
    void LoadHealth(int current, int max);
    // Animates the fill to value (0..1), the damage in the multiplied colour when asked.
    void UpdateHealth(float value, bool multiplied);
    // Places the bar at a screen position and shows it.
    void Show(const Engine::Vec3& position);
    void Hide();
};

} // namespace Ui::Components
