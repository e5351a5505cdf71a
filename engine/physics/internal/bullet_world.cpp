#include "engine/physics/internal/bullet_world.h"

#include "engine/physics/internal/world_impl.h"

#include <algorithm>

namespace Engine::PhysicsDetail {

bool MayMeetOthers(const btCollisionObject& object) {
    const auto* info = static_cast<const ObjectInfo*>(object.getUserPointer());
    return !info || info->body != nullptr || (info->collider && info->collider->moving);
}

namespace {

bool ProxyMayMeetOthers(const btBroadphaseProxy& proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    return !object || MayMeetOthers(*object);
}

} // namespace

// ---- pairs --------------------------------------------------------------------------------------------

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    // A new pair is appended; an existing one is returned as it is.
    if (pair && getNumOverlappingPairs() > before &&
        (ProxyMayMeetOthers(*proxy0) || ProxyMayMeetOthers(*proxy1))) {
        Track(before);
    }
    return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                       btDispatcher* dispatcher) {
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    const btBroadphasePair* pair = findPair(proxy0, proxy1);
    if (!pair) {
        return btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    }
    const int index = static_cast<int>(pair - &pairs[0]);
    const int last = pairs.size() - 1;
    const int slot = pair->m_internalTmpValue;
    void* result = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    // Bullet fills the hole with the last pair (its spare field travels with it).
    if (index != last) {
        if (const int moved = pairs[index].m_internalTmpValue; moved != 0) {
            _tracked[moved - 1] = index;
            _orderStale = true;
        }
    }
    // Its own entry is filled with the last entry.
    if (slot != 0) {
        const size_t own = static_cast<size_t>(slot - 1);
        if (own + 1 != _tracked.size()) {
            const int movedIndex = _tracked.back();
            _tracked[own] = movedIndex;
            pairs[movedIndex].m_internalTmpValue = slot;
        }
        _tracked.pop_back();
        _orderStale = true;
    }
    return result;
}

void PairCache::Track(int index) {
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    _tracked.push_back(index);
    pairs[index].m_internalTmpValue = static_cast<int>(_tracked.size());
    _orderStale = true;
}

void PairCache::TrackPairsOf(const btBroadphaseProxy* proxy) {
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        if (pair.m_internalTmpValue == 0 && (pair.m_pProxy0 == proxy || pair.m_pProxy1 == proxy)) {
            Track(i);
        }
    }
}

const std::vector<int>& PairCache::TrackedInOrder() {
    if (_orderStale) {
        _orderStale = false;
        _ordered.assign(_tracked.begin(), _tracked.end());
        std::sort(_ordered.begin(), _ordered.end());
    }
    return _ordered;
}

// ---- islands ------------------------------------------------------------------------------------------

// Bullet numbers the dynamic objects in array order, unites those of each pair of two dynamic objects in
// pair order, then writes each object's island; statics and kinematic objects get island -1.
void IslandManager::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    if (_world.fullPasses) {
        btSimulationIslandManager::updateActivationState(world, dispatcher);
        return;
    }
    int index = 0;
    for (btRigidBody* body : _world.BodiesInOrder()) {
        if (!body->isStaticOrKinematicObject()) {
            body->setIslandTag(index++);
        }
        body->setCompanionId(-1);
        body->setHitFraction(btScalar(1.));
    }
    initUnionFind(index);
    const btBroadphasePairArray& pairs = _pairs.getOverlappingPairArray();
    for (const int i : _pairs.TrackedInOrder()) {
        const btBroadphasePair& pair = pairs[i];
        const auto* object0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* object1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (object0 && object0->mergesSimulationIslands() && object1 && object1->mergesSimulationIslands()) {
            getUnionFind().unite(object0->getIslandTag(), object1->getIslandTag());
        }
    }
}

void IslandManager::storeIslandActivationState(btCollisionWorld* world) {
    if (_world.fullPasses) {
        btSimulationIslandManager::storeIslandActivationState(world);
        return;
    }
    int index = 0;
    for (btRigidBody* body : _world.BodiesInOrder()) {
        if (!body->isStaticOrKinematicObject()) {
            body->setIslandTag(getUnionFind().find(index));
            getUnionFind().getElement(index).m_sz = body->getWorldArrayIndex();
            body->setCompanionId(-1);
            ++index;
        } else {
            body->setIslandTag(-1);
            body->setCompanionId(-2);
        }
    }
}

// ---- world --------------------------------------------------------------------------------------------

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, PairCache& pairs, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), _pairs(pairs) {
    // The world owns its island manager and frees it the way it made it.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    void* memory = btAlignedAlloc(sizeof(IslandManager), 16);
    m_islandManager = new (memory) IslandManager(*this, pairs);
}

void DynamicsWorld::OrderBodies() {
    _bodiesInOrder.assign(
        m_nonStaticRigidBodies.size() ? &m_nonStaticRigidBodies[0] : nullptr,
        m_nonStaticRigidBodies.size() ? &m_nonStaticRigidBodies[0] + m_nonStaticRigidBodies.size() : nullptr);
    std::sort(_bodiesInOrder.begin(), _bodiesInOrder.end(), [](const btRigidBody* a, const btRigidBody* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
}

int DynamicsWorld::stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) {
    // Nothing joins or leaves the world during a step.
    OrderBodies();
    return btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
}

void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    if (object->isStaticOrKinematicObject() && !btRigidBody::upcast(object)) {
        object->setIslandTag(-1);
        object->setCompanionId(-2);
        object->setHitFraction(btScalar(1.));
    }
}

// Static objects are never active (they sleep from the start and activation skips them), so only bodies
// can have boxes to refresh.
void DynamicsWorld::updateAabbs() {
    if (fullPasses || m_forceUpdateAllAabbs) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    for (btRigidBody* body : _bodiesInOrder) {
        if (body->isActive()) {
            updateSingleAabb(body);
        }
    }
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    if (fullPasses) {
        btDiscreteDynamicsWorld::saveKinematicState(timeStep);
        return;
    }
    for (btRigidBody* body : _bodiesInOrder) {
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) {
            body->saveKinematicState(timeStep);
        }
    }
}

} // namespace Engine::PhysicsDetail
