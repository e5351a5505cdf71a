#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"

namespace Pool {
class PoolEffect;
}

namespace Spawners {

// Places pooled copies of one effect template for scene wiring (animation events, controls); the pool
// plays each copy and takes it back after one cycle.
class EffectSpawner : public Engine::Component {
public:
    // Designer-set: the template (a prefab) and where copies placed by position go.
    Engine::Ref<Pool::PoolEffect> effect;
    Engine::Ref<Engine::Node> container;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // At position under container, turned like the template when useOriginalRotation is set.
    void Spawn(const Engine::Vec3& position, bool useOriginalRotation);
    // At the world origin under parent, unrotated.
    void Spawn(Engine::Node* parent);
};

} // namespace Spawners
