#pragma once

#include "engine/scene/component.h"

namespace Gameplay::Character {

// What the attack controller asks at every player hit: whether this hit is a perfect one and by how
// much it multiplies the damage. The perfect-hit test belongs to the target circle shown on the tree, so
// it is left to the component that owns that circle; a racer without any multiplier deals plain damage.
class DamageMultiplier : public Engine::Component {
public:
    float multiplier = 1.0f;

    float Multiplier() const { return multiplier; }
    virtual bool CanMultiply() const = 0;

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Gameplay::Character
