#pragma once

#include "game/ui/snap_ui_to_world.h"

namespace Ui::Components {

// Glues an interface element to a fixed world position (a flying text over the spot of a hit).
class SnapUiToWorldPosition : public SnapUiToWorld {
public:
    Engine::Vec3 snapPosition;

    void Reflect(Engine::FieldVisitor& visitor) override;

    void SetPosition(const Engine::Vec3& position) { snapPosition = position; }

protected:
    bool TryGetWorldPosition(Engine::Vec3& position) const override;
};

} // namespace Ui::Components
