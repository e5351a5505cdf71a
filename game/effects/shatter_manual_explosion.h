#pragma once

#include "engine/core/vector3.h"
#include "engine/scene/component.h"
#include "game/effects/shatter_blast.h"
#include "game/utilities/float_range.h"

namespace Packages::Explosion {

class Shatter;

// A force model on a component: blasts every piece at once, with no tumble and no wait.
class ShatterManualExplosion : public Engine::Component {
public:
    Others::FloatRange force{5.0f, 8.0f};
    Others::FloatRange torque{1.0f, 3.0f};
    float radius = 4.0f;
    float upwardsModifier = 0.5f;
    float directionModifier = 0.0f;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // Every piece dynamic, then pushed and spun.
    void Explode(Shatter* shatter, const Engine::Vec3& centre);
    // The same without the spin.
    void Explode2(Shatter* shatter, const Engine::Vec3& centre);

private:
    void Blast(Shatter* shatter, const Engine::Vec3& centre, bool withTorque);
};

} // namespace Packages::Explosion
