#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"

namespace Pool {
class PoolEffect;
}

namespace Gameplay::Feedbacks {

// A pooled burst on demand: each Execute takes a copy of the effect template from the pool, which plays
// it and takes it back after one cycle, so nothing here keeps it.
class EffectFeedback : public Engine::Component {
public:
    // Designer-set: the template (a prefab), whether copies keep its rotation, and the default parent.
    Engine::Ref<Pool::PoolEffect> effect;
    bool originalRotation = false;
    Engine::Ref<Engine::Node> holder;
    // Designer-set: copies the pool makes ready under holder at the start, as many as are shown at once
    // in a race, so that showing them never copies the template mid-race.
    int prewarm = 0;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnStart() override;

    // At the world origin under container, unrotated.
    void Execute(Engine::Node* container);
    // At position under holder (a scene root when holder is empty).
    void Execute(const Engine::Vec3& position);
    // At position under container, turned like the template when originalRotation is set.
    void Execute(Engine::Node* container, const Engine::Vec3& position);
};

} // namespace Gameplay::Feedbacks
