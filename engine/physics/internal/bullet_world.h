#pragma once

// Engine-internal: the Bullet world with its per-step passes limited to what can move.
//
// A level is mostly static colliders that never move. Bullet's own passes visit every collision object
// and every broadphase pair each step (static-static pairs included, of which a row of trees has many),
// so a longer course would cost more per step. These classes keep Bullet's data exactly as it would be
// (the same pairs in the same order, the same objects, the same broadphase trees) and only skip, in the
// passes that walk everything, the objects and pairs on which those passes do nothing: pairs of two
// static colliders that code never moved (no narrowphase, no island) and static objects (never active,
// never in an island). The order of what remains is the order Bullet would walk it in.

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace Engine::PhysicsDetail {

// Bullet's hashed pair cache, also keeping the positions of the tracked pairs: those with an object whose
// pairs count (a body's, or a static collider that was placed after it was made: see CountIn). The
// others are pairs of two static colliders that never moved, which no pass needs: no narrowphase (the
// world refuses them), no island, and their boxes still meet as when the pair was made. A pair's
// position in `_tracked` (plus one; zero when untracked) rides in its spare field.
class PairCache final : public btHashedOverlappingPairCache {
public:
    PairCache();

    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;

    // From now on the object's pairs count, those it has and those it will have (a static collider about
    // to be placed somewhere else).
    void CountIn(const btBroadphaseProxy& proxy);
    // The indices of the tracked pairs in the pair array, ascending (Bullet's walking order).
    const std::vector<int>& TrackedInOrder();

    // Every pass walks all objects and pairs as Bullet's own do, and the world's sync every collider (the
    // reference the shortcuts must match).
    bool fullPasses = false;

private:
    void Track(int index);

    std::vector<int> _tracked;
    std::vector<int> _ordered;
    bool _orderStale = false;
};

// Bullet's tree broadphase. Its step ends by looking at a tenth of the pairs (when something moved) and
// dropping those whose boxes no longer meet; here that look does exactly the same but reads only the
// tracked pairs, the others being known to meet.
class Broadphase final : public btDbvtBroadphase {
public:
    explicit Broadphase(PairCache& pairs) : btDbvtBroadphase(&pairs), _pairs(pairs) {}

    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

private:
    void CleanUp(int start, int newPairs, btDispatcher* dispatcher);

    PairCache& _pairs;
};

class DynamicsWorld;

// The island passes over the world's bodies and tracked pairs only. Static objects keep the tags those
// passes would give them (island -1, companion -2) from the moment they are added.
class IslandManager final : public btSimulationIslandManager {
public:
    IslandManager(DynamicsWorld& world, PairCache& pairs) : _world(world), _pairs(pairs) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

private:
    DynamicsWorld& _world;
    PairCache& _pairs;
};

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, PairCache& pairs, btBroadphaseInterface* broadphase,
                  btConstraintSolver* solver, btCollisionConfiguration* configuration);

    int stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) override;
    void updateAabbs() override;

    // Static objects get the island tags Bullet's passes would give them, since those passes skip them.
    void addCollisionObject(btCollisionObject* object, int group, int mask) override;

    // The bodies (dynamic and kinematic) in the order of the world's object array.
    const std::vector<btRigidBody*>& BodiesInOrder() const { return _bodiesInOrder; }
    PairCache& Pairs() { return _pairs; }

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    void OrderBodies();

    PairCache& _pairs;
    std::vector<btRigidBody*> _bodiesInOrder;
};

} // namespace Engine::PhysicsDetail
