#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Ui::Components {
class TargetCircle;
}

namespace Gameplay::Character {

// What the attack controller asks at every player hit: whether this hit is a perfect one and by how much
// it multiplies the damage. A hit is perfect while the on-screen aim marker lies strictly inside the
// target circle shown on the tree: both are screen elements, so the player scores by steering the marker
// into the circle before the impact. A racer without a multiplier deals plain damage.
class DamageMultiplier : public Engine::Component {
public:
    float multiplier = 1.0f;
    Engine::Ref<Ui::Components::TargetCircle> targetCircle;
    // The node of the on-screen aim marker.
    Engine::Ref<Engine::Node> aim;

    float Multiplier() const { return multiplier; }
    // False while the circle is absent, inactive or disabled, or there is no aim marker.
    virtual bool CanMultiply() const;

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Gameplay::Character
