#pragma once

#include "game/ui/snap_ui_to_world.h"

namespace Ui::Components {

// Glues an interface element to a world node (the selected tree's health point, the target circle's
// face): the element follows the node wherever it or the camera moves. Without a node it stays put.
class SnapUiToWorldPoint : public SnapUiToWorld {
public:
    Engine::Ref<Engine::Node> snapPoint;

    void Reflect(Engine::FieldVisitor& visitor) override;

    void SetPoint(Engine::Node* point) { snapPoint = point; }
    void ResetPoint() { snapPoint = nullptr; }

protected:
    bool TryGetWorldPosition(Engine::Vec3& position) const override;
};

} // namespace Ui::Components
