#pragma once

// Engine-internal: the collision dispatcher that applies the world's pair rules.

#include "engine/physics/internal/world_impl.h"

namespace Engine {

// Bullet asks the dispatcher whether a broadphase pair needs its narrowphase; we answer with the
// world's rules (layers, triggers, who may touch whom) and drop the cached contacts of pairs that stop
// needing it, so the contact list only ever holds live pairs.
class PhysicsDispatcher : public btCollisionDispatcher {
public:
    PhysicsDispatcher(btCollisionConfiguration* configuration, const PhysicsWorld::Impl& world);

    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
    // Only the pairs the world's pair cache tracks can need a narrowphase; the rest are walked past.
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);

    const PhysicsWorld::Impl& _world;
};

} // namespace Engine
