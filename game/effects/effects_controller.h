#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Pool {
class PoolEffect;
}

namespace Gameplay::Feedbacks {

// Shows and hides one effect placed in the scene, for scene wiring (animation events, controls).
class EffectsController : public Engine::Component {
public:
    // Designer-set: the effect in the scene (not a template).
    Engine::Ref<Pool::PoolEffect> effect;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // The effect's Show / Hide; nothing without an effect.
    void ShowEffect();
    void HideEffect();
};

} // namespace Gameplay::Feedbacks
