#include "engine/physics/internal/bullet_world.h"

#include "engine/physics/internal/world_impl.h"

#include <algorithm>

namespace Engine::PhysicsDetail {

namespace {

ObjectInfo* InfoOf(const btBroadphaseProxy& proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    return object ? static_cast<ObjectInfo*>(object->getUserPointer()) : nullptr;
}

// A body's object may meet anything; a static collider once it was placed after it was made (its box
// changed, and code may have moved it into a trigger). Unknown objects count too.
bool PairsCount(const btBroadphaseProxy& proxy) {
    const ObjectInfo* info = InfoOf(proxy);
    return !info || info->body != nullptr || info->pairsCounted;
}

} // namespace

// ---- pairs --------------------------------------------------------------------------------------------

// Room for a course's worth of bodies' pairs, so steps do not allocate as racers meet new things.
constexpr size_t kTrackedPairsReserved = 512;
constexpr size_t kBodiesReserved = 64;

PairCache::PairCache() {
    _tracked.reserve(kTrackedPairsReserved);
    _ordered.reserve(kTrackedPairsReserved);
}

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    // A new pair is appended; an existing one is returned as it is.
    if (pair && getNumOverlappingPairs() > before && (PairsCount(*proxy0) || PairsCount(*proxy1))) {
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

void PairCache::CountIn(const btBroadphaseProxy& proxy) {
    if (PairsCount(proxy)) {
        return;
    }
    InfoOf(proxy)->pairsCounted = true;
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        if (pair.m_internalTmpValue == 0 && (pair.m_pProxy0 == &proxy || pair.m_pProxy1 == &proxy)) {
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

// ---- broadphase --------------------------------------------------------------------------------------

// Placing an object is the only way its box changes (moves between Bullet's two trees keep it), so an
// untracked pair keeps the two boxes it was made with, which met.
void Broadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* dispatcher) {
    _pairs.CountIn(*proxy);
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

void Broadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    if (_pairs.fullPasses) {
        btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
        return;
    }
    // Bullet's step runs with its clean-up emptied (no pairs to look at, the cursor where it was); the
    // clean-up follows here as Bullet would have run it, after the rest of the step, which it does not
    // touch. It runs when something moved before the step or objects moved into the tree of still ones.
    const bool cleanUp = m_needcleanup || m_stageRoots[(m_stageCurrent + 1) % STAGECOUNT] != nullptr;
    const int start = m_cid;
    const int newPairs = m_newpairs;
    const int share = m_cupdates;
    m_newpairs = 0;
    m_cupdates = 0;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    m_cupdates = share;
    m_cid = start;
    if (cleanUp) {
        CleanUp(start, newPairs, dispatcher);
    }
}

// Bullet visits positions cursor, cursor + 1, ... (wrapping) of the pair array, `visits` of them; a pair
// whose boxes no longer meet is removed, the last pair takes its place and is visited there in turn, and
// the count shrinks by one. Untracked positions are passed over without reading them.
void Broadphase::CleanUp(int start, int newPairs, btDispatcher* dispatcher) {
    btBroadphasePairArray& pairs = _pairs.getOverlappingPairArray();
    if (pairs.size() == 0) {
        return;
    }
    int visits = std::min(pairs.size(), std::max(newPairs, (pairs.size() * m_cupdates) / 100));
    int done = 0;
    while (done < visits) {
        const int size = pairs.size();
        const int from = (start + done) % size;
        const int left = visits - done;
        // The first tracked position at or after `from` in the cyclic window of `left` positions.
        const std::vector<int>& tracked = _pairs.TrackedInOrder();
        auto next = std::lower_bound(tracked.begin(), tracked.end(), from);
        int offset = -1;
        if (next != tracked.end() && *next - from < left) {
            offset = *next - from;
        } else if (!tracked.empty() && tracked.front() < from && size - from + tracked.front() < left) {
            offset = size - from + tracked.front();
        }
        if (offset < 0) {
            break;
        }
        done += offset;
        const btBroadphasePair& pair = pairs[(start + done) % size];
        auto* proxy0 = static_cast<btDbvtProxy*>(pair.m_pProxy0);
        auto* proxy1 = static_cast<btDbvtProxy*>(pair.m_pProxy1);
        if (Intersect(proxy0->leaf->volume, proxy1->leaf->volume)) {
            ++done;
        } else {
            _pairs.removeOverlappingPair(proxy0, proxy1, dispatcher);
            --visits;
        }
    }
    m_cid = pairs.size() > 0 ? (start + visits) % pairs.size() : 0;
}

// ---- islands ------------------------------------------------------------------------------------------

// Bullet numbers the dynamic objects in array order, unites those of each pair of two dynamic objects in
// pair order, then writes each object's island; statics and kinematic objects get island -1.
void IslandManager::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    if (_pairs.fullPasses) {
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
    if (_pairs.fullPasses) {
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
    _bodiesInOrder.reserve(kBodiesReserved);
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
    if (_pairs.fullPasses || m_forceUpdateAllAabbs) {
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
    if (_pairs.fullPasses) {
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
