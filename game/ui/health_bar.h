#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace Engine {
class Image;
}
namespace Gameplay::Character {
class Health;
}

namespace Ui::Components {

// A plain two-layer bar bound to one Health: the health layer follows every change, the damage layer
// drains after a smooth one at fillSpeed. It hides when its health ends, since the last change before
// the end would otherwise stay on screen.
class HealthBar : public Engine::Component {
public:
    float fillSpeed = 2.0f;
    Engine::Ref<Engine::Image> healthImage;
    Engine::Ref<Engine::Image> damageImage;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // Follows health from now on, starting at its current fraction without animating.
    void Initialize(Gameplay::Character::Health& health);
    void Unsubscribe(Gameplay::Character::Health& health);
    // Animates to percent when smooth and the bar is shown; jumps there otherwise.
    void UpdateValue(float percent, bool smooth);
    void Show(const Engine::Vec3& position);
    void Hide();
};

} // namespace Ui::Components
