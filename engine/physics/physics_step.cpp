// The physics step: forces and moves in, simulation, placements out, then the contacts that began or
// ended, reported to the components.

#include "engine/physics/internal/dispatcher.h"
#include "engine/physics/internal/shape_queries.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <bit>

namespace Engine {

using PhysicsDetail::BodyEntry;
using PhysicsDetail::ColliderEntry;
using PhysicsDetail::ContactEvent;
using PhysicsDetail::ContactPair;
using PhysicsDetail::ContactSample;
using PhysicsDetail::FromBullet;
using PhysicsDetail::ObjectInfo;
using PhysicsDetail::ToBullet;

namespace {

// Two colliders start touching at this separation or closer (Bullet keeps contact points until they are
// a little over 2 cm apart, which is the hysteresis before the exit).
constexpr float kEnterSeparation = 0.001f;

// A body's main object holds its solid colliders and does not count as a trigger even when the
// body also has trigger colliders, since those have BodyTrigger objects.
bool IsTriggerObject(const ObjectInfo& info) {
    return info.kind == ObjectInfo::Kind::BodyTrigger ||
           (info.kind == ObjectInfo::Kind::Static && info.collider->isTrigger);
}

// Only these are pushed by the solver; a solid pair without one has nothing to resolve.
bool IsDynamicObject(const ObjectInfo& info) {
    return info.kind == ObjectInfo::Kind::Body && !info.body->rigidbody->IsKinematic();
}

// A static collider that code never moved only meets triggers through bodies or moved colliders.
bool CanMove(const ObjectInfo& info) {
    return info.body != nullptr || info.collider->moving;
}

// A body's solid colliders may sit on different layers, so the result is a set: layers 2 and 5
// give 4 | 32 = 36. A body with no solid collider gives 0, which meets nothing.
uint32_t ObjectLayers(const ObjectInfo& info) {
    if (info.kind != ObjectInfo::Kind::Body) {
        return 1u << info.collider->layer;
    }
    uint32_t layers = 0;
    for (const ColliderEntry* collider : info.body->colliders) {
        if (!collider->isTrigger) {
            layers |= 1u << collider->layer;
        }
    }
    return layers;
}

// Walks the set bits of A from the lowest up, clearing one each round: 36 handles layer 2, becomes
// 32, handles layer 5 and becomes 0. One matching layer is enough, so a pair of objects may pass
// although some of its collider pairs are ignored; GatherContacts checks the exact layers again.
bool LayersMeet(const PhysicsWorld& world, uint32_t layersA, uint32_t layersB) {
    for (uint32_t remaining = layersA; remaining != 0; remaining &= remaining - 1) {
        const int layer = std::countr_zero(remaining);
        if (world.LayerCollisionMask(layer) & layersB) {
            return true;
        }
    }
    return false;
}

// Bullet keeps a contact point while the two shapes move along its normal, however far: a body that
// passes out through a trigger's far side keeps its point, deeper and deeper. Points of colliders whose
// boxes lie apart (beyond the distance Bullet itself drops points at) are such leftovers.
constexpr float kLeftoverMargin = 0.05f;

// The boxes must come within the margin on all three axes. If A ends at x = 1.00, a B starting at
// 1.04 still meets it and one starting at 1.06 does not.
bool BoxesMeet(const ColliderEntry& a, const ColliderEntry& b) {
    Vec3 minA, maxA, minB, maxB;
    PhysicsDetail::WorldBox(a.geometry, minA, maxA);
    PhysicsDetail::WorldBox(b.geometry, minB, maxB);
    return minA.x <= maxB.x + kLeftoverMargin && minB.x <= maxA.x + kLeftoverMargin &&
           minA.y <= maxB.y + kLeftoverMargin && minB.y <= maxA.y + kLeftoverMargin &&
           minA.z <= maxB.z + kLeftoverMargin && minB.z <= maxA.z + kLeftoverMargin;
}

// Orders pairs by first id, then second: (1, 9) comes before (2, 3). Samples and contacts must
// both be kept in this order, because CompareContacts merges them and FindPair searches by
// halving.
bool PairLess(uint64_t aA, uint64_t aB, uint64_t bA, uint64_t bB) {
    return aA < bA || (aA == bA && aB < bB);
}

// By the time contacts are gathered the solver has changed the velocities of dynamic bodies, so
// the value saved in BeforeSimulation is used to show how fast they came in. A missing entry or a
// collider without a body counts as still.
Vec3 VelocityAtStepStart(const ColliderEntry* entry) {
    if (!entry || !entry->body) {
        return {};
    }
    const BodyEntry& body = *entry->body;
    // Kinematic bodies get their velocity from their move during the step; dynamic ones from before it.
    return body.rigidbody->IsKinematic() ? FromBullet(body.body->getLinearVelocity())
                                         : body.stepStartVelocity;
}

// Null also when the collider sits on the body's own node, so that node is not told twice.
Node* BodyNodeOf(const ColliderEntry* entry) {
    if (!entry || !entry->body) {
        return nullptr;
    }
    Node& node = entry->body->rigidbody->GetNode();
    return &node == &entry->collider->GetNode() ? nullptr : &node;
}

// The exit of a trigger pair, to the sides that saw its enter.
void AppendTriggerExit(const ContactPair& pair, std::vector<ContactEvent>& events) {
    // Reads both collider entries, so it must run while they still exist. The ids and the reported
    // flags are copied, since the pair itself may be dropped before the event is delivered.
    ContactEvent& event = events.emplace_back();
    event.kind = ContactEvent::Kind::TriggerExit;
    event.idA = pair.idA;
    event.idB = pair.idB;
    event.a = pair.a->collider;
    event.b = pair.b->collider;
    event.bodyNodeA = BodyNodeOf(pair.a);
    event.bodyNodeB = BodyNodeOf(pair.b);
    event.toA = pair.reportedA;
    event.toB = pair.reportedB;
}

template <typename Call> void DeliverToNode(Node* node, uint32_t hookBit, Call call) {
    if (!node || !node->ActiveInHierarchy()) {
        return;
    }
    // Components added by a callback are appended and get the next report; removals wait for the end of
    // the frame, so the indices hold.
    const size_t count = node->ComponentCount();
    // The first bound keeps out components added by a callback; the second keeps the index in
    // range should the list have become shorter.
    for (size_t i = 0; i < count && i < node->ComponentCount(); ++i) {
        Component* component = node->ComponentAt(i);
        // Checked for each component just before its call, because an earlier callback in this
        // loop may have disabled or destroyed it.
        if (component && (component->HookMask() & hookBit) && component->IsActiveAndEnabled() &&
            !component->IsDestroying()) {
            call(*component);
        }
    }
}

// `collision` is dereferenced only for CollisionEnter, so trigger events may pass null.
void DeliverToSide(Collider& self, Node* bodyNode, Collider& other, ContactEvent::Kind kind,
                   const Collision* collision) {
    auto deliver = [&](Node* node) {
        switch (kind) {
        case ContactEvent::Kind::TriggerEnter:
            DeliverToNode(node, HookTriggerEnter,
                          [&](Component& component) { component.OnTriggerEnter(other); });
            break;
        case ContactEvent::Kind::TriggerExit:
            DeliverToNode(node, HookTriggerExit,
                          [&](Component& component) { component.OnTriggerExit(other); });
            break;
        case ContactEvent::Kind::CollisionEnter:
            DeliverToNode(node, HookCollisionEnter,
                          [&](Component& component) { component.OnCollisionEnter(*collision); });
            break;
        }
    };
    // The collider's own node hears first, then the body's node, so a component on either can
    // react to a contact of a child collider.
    deliver(&self.GetNode());
    if (bodyNode && bodyNode != &self.GetNode()) {
        deliver(bodyNode);
    }
}

Collision MakeCollision(const ContactEvent& event, bool forA, Collider& self, Collider& other) {
    Collision collision;
    collision.collider = &other;
    collision.thisCollider = &self;
    collision.rigidbody = other.AttachedRigidbody();
    // The velocity of the other side as seen from this one. If A moves at (3, 0, 0) and B is
    // still, A is told (-3, 0, 0) and B is told (3, 0, 0).
    collision.relativeVelocity = forA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
    collision.contactCount = event.pointCount;
    for (uint8_t i = 0; i < event.pointCount; ++i) {
        collision.contacts[i] = event.points[i];
        // Stored normals point from b towards a. Turning them for B makes the normal point towards
        // the receiver on both sides.
        if (!forA) {
            collision.contacts[i].normal = -collision.contacts[i].normal;
        }
    }
    return collision;
}

} // namespace

// ---- dispatcher ---------------------------------------------------------------------------------------

PhysicsDispatcher::PhysicsDispatcher(btCollisionConfiguration* configuration, const PhysicsWorld::Impl& world)
    : btCollisionDispatcher(configuration), _world(world) {
    // Both Bullet's own pair walk and the shorter one below fetch this callback, so the same pair
    // test applies in either mode.
    setNearCallback(&PhysicsDispatcher::NearCallback);
}

// Puts the engine's rules in place of Bullet's own check. NearCallback asks it first, and Bullet's
// default callback asks again before it creates an algorithm.
bool PhysicsDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
    return _world.NeedsPair(*body0, *body1);
}

void PhysicsDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                  const btDispatcherInfo& info, btDispatcher* dispatcher) {
    // The tracked list belongs to the world's own pair cache, so any other cache, or the full-pass
    // mode, takes Bullet's complete walk.
    if (_world.pairCache->fullPasses || pairCache != _world.pairCache.get()) {
        btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
        return;
    }
    // The pairs left out are of two static colliders that never moved: NeedsPair refuses them and they
    // never had an algorithm, so Bullet's walk would do nothing with them.
    btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
    const btNearCallback nearCallback = getNearCallback();
    // The numbers index into Bullet's pair array, so no pair may be added or removed during the
    // loop. The order matters too: it decides the order in which contacts are made and solved,
    // which has to match the full walk.
    for (const int index : _world.pairCache->TrackedInOrder()) {
        nearCallback(pairs[index], *this, info);
    }
}

void PhysicsDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    auto* object0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* object1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!dispatcher.needsCollision(object0, object1)) {
        // A pair that was wanted earlier, for example before its layers were set to ignore each
        // other, may still own an algorithm with contact points. Destroying it stops them from
        // being solved and reported. The memory comes from the dispatcher, hence the explicit
        // destructor call and the separate free; the null lets a new algorithm be made if the pair
        // is wanted again.
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    // Bullet's own narrowphase. (A body of several colliders meets things only once its colliders' boxes
    // overlap, so it may sink in by up to a step's travel before the solver pushes it out; single-shape
    // bodies also see contacts a little ahead.)
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool PhysicsWorld::Impl::NeedsPair(const btCollisionObject& a, const btCollisionObject& b) const {
    const auto* infoA = static_cast<const ObjectInfo*>(a.getUserPointer());
    const auto* infoB = static_cast<const ObjectInfo*>(b.getUserPointer());
    // The null test on the body matters: two static colliders both have no body and must not be
    // taken for parts of the same one.
    if (!infoA || !infoB || (infoA->body && infoA->body == infoB->body)) {
        return false;
    }
    const bool triggerA = IsTriggerObject(*infoA);
    const bool triggerB = IsTriggerObject(*infoB);
    // Solid pairs need a dynamic side, while a pair with a trigger needs only a side that can
    // move. A kinematic body is therefore not tested against a solid static wall, but it is tested
    // against a static trigger.
    if (!triggerA && !triggerB) {
        if (!IsDynamicObject(*infoA) && !IsDynamicObject(*infoB)) {
            return false;
        }
    } else if (!CanMove(*infoA) && !CanMove(*infoB)) {
        return false;
    }
    return LayersMeet(owner, ObjectLayers(*infoA), ObjectLayers(*infoB));
}

// ---- the step -----------------------------------------------------------------------------------------

void PhysicsWorld::Impl::Step(float deltaTime) {
    // The negated comparison also refuses a NaN time. `stepping` stays set until the events are
    // delivered, so a callback that asks for a step gets nothing instead of running the simulation
    // inside itself.
    if (!(deltaTime > 0.0f) || stepping) {
        return;
    }
    Sync(true);
    stepping = true;
    BeforeSimulation(deltaTime);
    // Zero substeps makes Bullet simulate the given time in one piece, with no remainder carried
    // over to the next call.
    world->stepSimulation(deltaTime, 0, deltaTime);
    ++stepCount;
    // Zero means no rebuild is due. The request is cleared first, so the rebuild of the trees
    // happens once per request.
    if (rebalanceAtStep != 0 && stepCount >= rebalanceAtStep) {
        rebalanceAtStep = 0;
        broadphase->optimize();
    }
    // The order matters. WriteBack refreshes the collider geometry that GatherContacts uses in
    // BoxesMeet, CompareContacts needs the sorted samples, and the callbacks come last so that
    // they see final placements and the new contact list.
    WriteBack();
    GatherContacts();
    CompareContacts();
    DeliverEvents(events);
    stepping = false;
}

void PhysicsWorld::Impl::BeforeSimulation(float deltaTime) {
    const btVector3 gravity = ToBullet(owner.Gravity());
    for (auto& entry : bodies) {
        // Requested moves and pending accelerations of a body outside the world are left in place
        // until a step in which it is in the world.
        if (!entry->inWorld) {
            continue;
        }
        btRigidBody& body = *entry->body;
        const Rigidbody& rigidbody = *entry->rigidbody;
        if (entry->hasMovePosition || entry->hasMoveRotation) {
            // A move may set just one half of the placement; the other half is taken from the
            // node, so moving only the position keeps the node's present rotation.
            const Vec3 position = entry->hasMovePosition ? entry->movePosition : entry->node->Position();
            const Quat rotation = entry->hasMoveRotation ? entry->moveRotation : entry->node->Rotation();
            // The offset leads from the node's frame to that of the Bullet body; WriteBack undoes
            // it with the inverse.
            const btTransform target = PhysicsDetail::ToTransform(position, rotation) * entry->offset;
            body.setWorldTransform(target);
            // A kinematic body keeps its previous placement as the interpolation start, from which Bullet
            // derives the velocity it pushes with; a dynamic one is simply put there.
            if (!rigidbody.IsKinematic()) {
                body.setInterpolationWorldTransform(target);
            }
            world->updateSingleAabb(&body);
            // Tells WriteBack to process this body even if it is kinematic. The two requests are
            // cleared so that they apply to one step only.
            entry->movedThisStep = true;
            entry->hasMovePosition = false;
            entry->hasMoveRotation = false;
        }
        if (rigidbody.IsKinematic()) {
            // Dropped rather than kept, so nothing saved up is released at once when the body
            // turns dynamic.
            entry->pendingAngularAcceleration = {};
            continue;
        }
        // Set anew every step, so changes to the world's gravity or to the body's use of it take
        // effect in the next step.
        body.setGravity(rigidbody.UseGravity() ? gravity : btVector3(0, 0, 0));
        // Dividing, rather than subtracting a share, keeps large drags from reversing the motion:
        // speed 10 with drag 2 and a step of 0.02 becomes 10 / 1.04, about 9.62.
        btVector3 velocity = body.getLinearVelocity() / (1.0f + rigidbody.Drag() * deltaTime);
        btVector3 angular = body.getAngularVelocity() / (1.0f + rigidbody.AngularDrag() * deltaTime);
        // Added after the damping, so this step's drag does not reduce it. The angular factor
        // removes the part about axes on which the body may not turn.
        angular += ToBullet(entry->pendingAngularAcceleration * deltaTime) * body.getAngularFactor();
        entry->pendingAngularAcceleration = {};
        body.setLinearVelocity(velocity);
        body.setAngularVelocity(angular);
        // Taken after drag but before gravity and the solver act; this is the velocity collision
        // reports are built from.
        entry->stepStartVelocity = FromBullet(velocity);
    }
}

void PhysicsWorld::Impl::WriteBack() {
    // The order holds plain pointers to the body entries, so the flag must be set whenever a body
    // is added, removed or changes depth.
    if (writeBackOrderDirty) {
        writeBackOrderDirty = false;
        writeBackOrder.clear();
        for (auto& entry : bodies) {
            writeBackOrder.push_back(entry.get());
        }
        // Parents go before children: placing a parent node carries its children along, and each
        // child body then writes its own simulated pose over that. Equal depths keep the order of
        // `bodies`.
        std::stable_sort(writeBackOrder.begin(), writeBackOrder.end(),
                         [](const BodyEntry* a, const BodyEntry* b) { return a->depth < b->depth; });
    }
    for (BodyEntry* entry : writeBackOrder) {
        // A kinematic body that got no move has nothing new to report, so its node is left alone.
        if (!entry->inWorld || (entry->rigidbody->IsKinematic() && !entry->movedThisStep)) {
            continue;
        }
        entry->movedThisStep = false;
        // The inverse of the mapping in BeforeSimulation: with an unrotated body and an offset of
        // 1 up, a body at height 5 puts the node at 4.
        const btTransform pose = entry->body->getWorldTransform() * entry->offset.inverse();
        Node& node = entry->rigidbody->GetNode();
        node.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        // Read after the write, so the stored version stands for the pose just set.
        entry->placementVersion = node.PlacementVersion();
        for (ColliderEntry* collider : entry->colliders) {
            collider->geometry = PhysicsDetail::GuardedGeometry(*collider);
            Watched(*collider);
            // Solid colliders move with the body's shape; those with an object of their own have
            // to be placed separately.
            if (collider->object) {
                PlaceCollider(*collider);
            }
        }
        // Queries until the next step see the body where it now is.
        world->updateSingleAabb(entry->body.get());
    }
}

// Finds which collider a contact point belongs to. Null means it cannot be told, and
// GatherContacts then drops the point.
ColliderEntry* PhysicsWorld::Impl::ColliderOfObject(const btCollisionObject* object, int childIndex) const {
    const auto* info = static_cast<const ObjectInfo*>(object->getUserPointer());
    if (!info) {
        return nullptr;
    }
    if (info->kind != ObjectInfo::Kind::Body) {
        return info->collider;
    }
    if (info->body->single) {
        return info->body->single;
    }
    const btCompoundShape& compound = *info->body->compound;
    const int children = compound.getNumChildShapes();
    // An index outside the compound names no child. With a single child there is no doubt which
    // one is meant; with several, guessing could blame the wrong collider.
    if (childIndex < 0 || childIndex >= children) {
        childIndex = children == 1 ? 0 : -1;
    }
    if (childIndex < 0) {
        return nullptr;
    }
    return static_cast<ColliderEntry*>(compound.getChildShape(childIndex)->getUserPointer());
}

void PhysicsWorld::Impl::GatherContacts() {
    samples.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        if (count == 0) {
            continue;
        }
        const size_t firstSample = samples.size();
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            ColliderEntry* first = ColliderOfObject(manifold->getBody0(), point.m_index0);
            ColliderEntry* second = ColliderOfObject(manifold->getBody1(), point.m_index1);
            // Object pairs are admitted if any of their layers meet. For a body with colliders on
            // layers 2 and 5 touching something that meets only layer 5, points of the layer 2
            // collider are dropped here.
            if (!first || !second || first == second ||
                !(owner.LayerCollisionMask(first->layer) & (1u << second->layer))) {
                continue;
            }
            // The lower id becomes a, so a pair has one key whichever way round Bullet holds its
            // two objects.
            const bool firstIsA = first->id < second->id;
            ColliderEntry* a = firstIsA ? first : second;
            ColliderEntry* b = firstIsA ? second : first;
            ContactSample* sample = nullptr;
            // One manifold of a compound body can cover several collider pairs, so its points are
            // sorted into samples. Only this manifold's samples are searched; the same pair from
            // another manifold gets a second sample, which CompareContacts skips.
            for (size_t s = firstSample; s < samples.size(); ++s) {
                if (samples[s].a == a && samples[s].b == b) {
                    sample = &samples[s];
                    break;
                }
            }
            if (!sample) {
                if (!BoxesMeet(*a, *b)) {
                    continue;
                }
                sample = &samples.emplace_back();
                sample->idA = a->id;
                sample->idB = b->id;
                sample->a = a;
                sample->b = b;
                sample->minSeparation = point.getDistance();
            }
            // Updated even for points beyond the stored maximum, so the enter test sees the
            // closest one. Negative values mean the colliders overlap.
            sample->minSeparation = std::min(sample->minSeparation, static_cast<float>(point.getDistance()));
            if (sample->pointCount < Collision::MaxContacts) {
                // Bullet's normal points from body 1 towards body 0; ours from b towards a.
                const Vec3 normal = FromBullet(point.m_normalWorldOnB);
                ContactPoint& contact = sample->points[sample->pointCount++];
                // Bullet gives one point on each surface; the midpoint is reported.
                contact.point =
                    (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) *
                    0.5f;
                contact.normal = firstIsA ? normal : -normal;
                contact.separation = point.getDistance();
            }
        }
    }
    std::sort(samples.begin(), samples.end(), [](const ContactSample& x, const ContactSample& y) {
        return PairLess(x.idA, x.idB, y.idA, y.idB);
    });
}

// Walks last step's contacts and the new samples side by side, both sorted by ids. With contacts
// (1, 2) and (1, 5) and samples (1, 5) and (2, 3), the first pair ends, the second goes on and the
// third begins.
void PhysicsWorld::Impl::CompareContacts() {
    events.clear();
    nextContacts.clear();
    auto exitEvent = [&](const ContactPair& pair) {
        // Solid pairs end without an event, and so do trigger pairs whose enter reached neither
        // side.
        if (pair.trigger && (pair.reportedA || pair.reportedB)) {
            AppendTriggerExit(pair, events);
        }
    };
    auto enterEvent = [&](const ContactSample& sample, bool trigger) {
        // A pair that is near but not yet touching is not remembered, so it is tried again next
        // step. Once entered, the distance is no longer checked: a new pair at 0.01 is ignored, at
        // 0.0005 it enters, and back at 0.01 it stays.
        if (sample.minSeparation > kEnterSeparation) {
            return;
        }
        // Pairs are appended in merge order, which leaves the new list sorted for the next step
        // and for FindPair.
        ContactPair& pair = nextContacts.emplace_back();
        pair.idA = sample.idA;
        pair.idB = sample.idB;
        pair.a = sample.a;
        pair.b = sample.b;
        pair.trigger = trigger;
        ContactEvent& event = events.emplace_back();
        event.kind = trigger ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter;
        event.idA = sample.idA;
        event.idB = sample.idB;
        event.a = sample.a->collider;
        event.b = sample.b->collider;
        event.bodyNodeA = BodyNodeOf(sample.a);
        event.bodyNodeB = BodyNodeOf(sample.b);
        if (!trigger) {
            event.velocityA = VelocityAtStepStart(sample.a);
            event.velocityB = VelocityAtStepStart(sample.b);
            event.points = sample.points;
            event.pointCount = sample.pointCount;
        }
    };
    size_t previous = 0;
    size_t current = 0;
    while (previous < contacts.size() || current < samples.size()) {
        // The old pair sorts before the next sample, or no samples are left, so nothing touches
        // for it any more.
        if (current >= samples.size() ||
            (previous < contacts.size() && PairLess(contacts[previous].idA, contacts[previous].idB,
                                                    samples[current].idA, samples[current].idB))) {
            exitEvent(contacts[previous++]);
            continue;
        }
        const ContactSample& sample = samples[current];
        const bool trigger = sample.a->isTrigger || sample.b->isTrigger;
        if (previous >= contacts.size() ||
            PairLess(sample.idA, sample.idB, contacts[previous].idA, contacts[previous].idB)) {
            enterEvent(sample, trigger);
            ++current;
            continue;
        }
        // The pair goes on touching; a trigger turned solid (or back) ends one contact and starts another.
        ContactPair& pair = contacts[previous];
        // Copying the pair carries its reported flags along, so a later exit still reaches the
        // sides that heard the enter.
        if (pair.trigger == trigger) {
            nextContacts.push_back(pair);
        } else {
            exitEvent(pair);
            enterEvent(sample, trigger);
        }
        ++previous;
        ++current;
        // Merged samples of one pair (two manifolds) collapse into the first.
        while (current < samples.size() && samples[current].idA == sample.idA &&
               samples[current].idB == sample.idB) {
            ++current;
        }
    }
    // Done before delivery, because DeliverEvents looks pairs up in `contacts`. Swapping lets both
    // vectors keep their memory.
    contacts.swap(nextContacts);
}

// The pointer leads into `contacts` and is good only until that list changes, so use it before
// running any callback.
ContactPair* PhysicsWorld::Impl::FindPair(uint64_t idA, uint64_t idB) {
    auto it = std::lower_bound(contacts.begin(), contacts.end(), std::pair{idA, idB},
                               [](const ContactPair& pair, const std::pair<uint64_t, uint64_t>& key) {
                                   return PairLess(pair.idA, pair.idB, key.first, key.second);
                               });
    return it != contacts.end() && it->idA == idA && it->idB == idB ? &*it : nullptr;
}

// Exits are collected first because erasing destroys the flags they are built from. Erasing keeps
// the rest in order, so FindPair still works when this happens during delivery.
void PhysicsWorld::Impl::TakeContactsOf(ColliderEntry& entry, std::vector<ContactEvent>& exits) {
    for (const ContactPair& pair : contacts) {
        if ((pair.a == &entry || pair.b == &entry) && pair.trigger && (pair.reportedA || pair.reportedB)) {
            AppendTriggerExit(pair, exits);
        }
    }
    std::erase_if(contacts, [&](const ContactPair& pair) { return pair.a == &entry || pair.b == &entry; });
}

void PhysicsWorld::Impl::DeliverEvents(std::vector<ContactEvent>& list) {
    // Callbacks may change the world (even remove these colliders, whose exits then go out at once), so
    // each side is checked again just before it hears of the contact. The list itself only grows in
    // CompareContacts, never during delivery.
    for (size_t i = 0; i < list.size(); ++i) {
        const ContactEvent& event = list[i];
        const bool exit = event.kind == ContactEvent::Kind::TriggerExit;
        for (int side = 0; side < 2; ++side) {
            const bool forA = side == 0;
            Collider* self = forA ? event.a.Get() : event.b.Get();
            Collider* other = forA ? event.b.Get() : event.a.Get();
            // A collider that is gone ends the event for both sides, since neither could be given
            // a valid partner.
            if (!self || !other) {
                break;
            }
            if (exit) {
                // A side that never heard the enter is skipped, but the other side may still be
                // due its exit.
                if (!(forA ? event.toA : event.toB)) {
                    continue;
                }
            } else {
                // An enter goes out only while the pair still stands.
                ContactPair* pair = self->_entry && other->_entry ? FindPair(event.idA, event.idB) : nullptr;
                // If A's callback ended the contact, B hears no enter. Its flag then stays unset,
                // so it gets no exit either; the flag is set before the call so that a removal
                // inside the callback still sends the exit to the side being told.
                if (!pair) {
                    break;
                }
                (forA ? pair->reportedA : pair->reportedB) = true;
            }
            Node* bodyNode = forA ? event.bodyNodeA.Get() : event.bodyNodeB.Get();
            if (event.kind == ContactEvent::Kind::CollisionEnter) {
                // Built separately for each side, as the normals and the relative velocity are
                // reversed between them.
                const Collision collision = MakeCollision(event, forA, *self, *other);
                DeliverToSide(*self, bodyNode, *other, event.kind, &collision);
            } else {
                DeliverToSide(*self, bodyNode, *other, event.kind, nullptr);
            }
        }
    }
}

} // namespace Engine
