#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/effects/shatter.h"

#include <vector>

namespace Engine {
class Material;
class Node;
} // namespace Engine

namespace Packages::Explosion {

// Hands out shatters from the pool, falling apart, and takes each back hideDelay seconds of real time
// later (slow motion does not keep them out longer). Deactivating the creator ends its pending returns;
// the shatters then out stay out until Reset.
class ShattersCreator : public Engine::Component {
public:
    float hideDelay = 3.0f;
    Engine::Ref<Shatter> shatterBrick;
    // Designer-set but read by nothing: how many may be out at once is not capped.
    int maxCount = 10;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // A shatter at position under this node, with material on its pieces when one is given (otherwise
    // they keep what they have, for a reused shatter the material of its last use), set free and due back
    // after hideDelay. Null without a template or a pool (logged).
    Shatter* Create(Engine::Material* material, const Engine::Vec3& position);
    // The same at the node's world position, keeping the pieces' material.
    Shatter* Create(const Engine::Node* at);
    // Stops every pending return and pushes every shatter out now.
    void Reset();

    const std::vector<Engine::Ref<Shatter>>& Shatters() const { return _shatters; }

private:
    Engine::Routine HideAfterDelay(Engine::Ref<Shatter> shatter);

    std::vector<Engine::Ref<Shatter>> _shatters;
};

} // namespace Packages::Explosion
