#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Ui::Components {
class TargetCircle;
}

namespace Gameplay::Character {

// The player's perfect hits: a hit is perfect while the on-screen aim marker lies inside the target
// circle shown on the tree, and then multiplies the damage. Both are on-screen elements, so the test is
// made in screen space. The attack controller asks at every player hit; a racer without this component
// deals plain damage.
class DamageMultiplier : public Engine::Component {
public:
    float multiplier = 1.5f;
    Engine::Ref<Ui::Components::TargetCircle> targetCircle;
    // The aim marker's node.
    Engine::Ref<Engine::Node> aim;

    float Multiplier() const { return multiplier; }
    // False while the circle is not shown; otherwise whether the aim is strictly inside it.
    bool CanMultiply() const;

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Gameplay::Character
