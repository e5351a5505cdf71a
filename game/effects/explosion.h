#pragma once

#include "engine/content/asset.h"
#include "engine/core/vector3.h"

namespace Engine {
class Rigidbody;
}

namespace Packages::Explosion {

// The settings of one kind of blast, shared by every controller that uses it.
class Explosion : public Engine::Asset {
public:
    float force = 10.0f;
    float radius = 5.0f;
    float upwardsModifier = 0.0f;

    void Reflect(Engine::FieldVisitor& visitor) override;

    float Radius() const { return radius; }

    // Sets item free (dynamic) and gives it the physics explosion impulse from the epicentre.
    void Use(Engine::Rigidbody& item, const Engine::Vec3& epicentre) const;
};

} // namespace Packages::Explosion
