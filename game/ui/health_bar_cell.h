#pragma once

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace Engine {
class Image;
}

namespace Ui::Components {

// One health point of the selected tree's bar: a health layer over a damage layer. A deactivated cell
// keeps its place in the row but draws nothing; a hidden one leaves the row.
class HealthBarCell : public Engine::Component {
public:
    // Fill fraction per second at which the damage layer follows the health layer.
    float fillSpeed = 2.0f;
    Engine::Ref<Engine::Image> healthImage;
    Engine::Ref<Engine::Image> damageImage;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // Whether the cell's node is active in the scene.
    bool Active() const;
    // Activates the node and stops whatever the cell was animating.
    void Show();
    void Hide();
    // Draw / stop drawing both layers.
    void Activate();
    void Deactivate();

    // Empties the cell with the damage layer draining from full. Returned for the caller to run.
    Engine::Routine DeactivateSmooth();
    // The health layer jumps to target; the damage layer follows at fillSpeed, one step a frame.
    Engine::Routine Fill(float target);
};

} // namespace Ui::Components
