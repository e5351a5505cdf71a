#pragma once

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

#include <vector>

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

namespace Ui::Components {

// The continuous fill over the health cells: on a hit the health layer drops at once and the damage
// layer, coloured for a plain or a multiplied hit, drains after it at `speed` fill per second.
class HealthBarFill : public Engine::Component {
public:
    float speed = 1.0f;
    // Canvas units per health cell.
    float cellWidth = 40.0f;
    float maskWidthPadding = 0.0f;
    Engine::ColorRGBA8 defaultDamageColor{255, 255, 255, 255};
    Engine::ColorRGBA8 multipliedDamageColor{255, 255, 255, 255};
    Engine::Ref<Engine::Image> healthFill;
    Engine::Ref<Engine::Image> damageFill;
    // Rectangles whose width follows the number of cells.
    std::vector<Engine::Ref<Engine::RectTransform>> bars;
    Engine::Ref<Engine::RectTransform> mask;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnUpdate() override;

    // Health layer to value now; the damage layer follows.
    void Fill(float value, bool multiplied);
    // Sizes the bars and the mask for a number of cells.
    void SetWidth(int cells);
    // Both layers to value at once.
    void SetFill(float value);
    void Stop() { _isActive = false; }
    void Reset() { _isActive = false; }

    // Whether the damage layer is still moving.
    bool IsActive() const { return _isActive; }

private:
    bool _isActive = false;
    float _targetFillValue = 0.0f;
};

} // namespace Ui::Components
