#include "engine/physics/physics_world.h"

#include "engine/physics/internal/dispatcher.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/internal/world_registry.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_baseline.h"
#include "engine/physics/physics_settings.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

namespace Engine {

using PhysicsDetail::BodyEntry;
using PhysicsDetail::ColliderEntry;
using PhysicsDetail::ObjectInfo;

namespace PhysicsDetail {

btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}
// The casts are there because Bullet's scalar is a double in double-precision builds.
Vec3 FromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
btQuaternion ToBullet(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
// Normalized on the way out, so rounding gathered during the simulation doesn't reach the nodes as
// a rotation of the wrong length.
Quat FromBullet(const btQuaternion& q) {
    return Quat{static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
                static_cast<float>(q.w())}
        .Normalized();
}
btTransform ToTransform(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

} // namespace PhysicsDetail

namespace {

using PhysicsDetail::FromBullet;
using PhysicsDetail::ToBullet;
using PhysicsDetail::ToTransform;

// Bullet shapes carry a margin; boxes keep theirs small next to their size so thin boxes stay boxes.
constexpr float kMinimumDimension = 1e-4f;
constexpr float kBoxMargin = 0.04f;
// This many colliders and bodies rebuilt in one go make ApplyStructure pay for rebalancing the
// broadphase.
constexpr size_t kRebalanceAfter = 32;
// Bullet's broadphase moves an object that stopped moving into its static tree after this many steps.
constexpr uint64_t kStepsUntilObjectsRest = 3;

// Builds a shape from the sizes alone; where it sits is up to the object or compound that holds
// it. Zero or negative sizes are raised to the minimum, so Bullet isn't handed a shape without
// extent.
std::unique_ptr<btConvexShape> MakeShape(const ColliderGeometry& geometry) {
    switch (geometry.shape) {
    case ColliderShape::Box: {
        const btVector3 half(std::max(geometry.halfExtents.x, kMinimumDimension),
                             std::max(geometry.halfExtents.y, kMinimumDimension),
                             std::max(geometry.halfExtents.z, kMinimumDimension));
        auto box = std::make_unique<btBoxShape>(half);
        const float smallest = static_cast<float>(std::min({half.x(), half.y(), half.z()}));
        // A fifth of the smallest half extent, capped: half extents of 0.05 give a margin of 0.01,
        // while 1 would give 0.2 and is held to 0.04.
        box->setMargin(std::min(kBoxMargin, 0.2f * smallest));
        return box;
    }
    case ColliderShape::Sphere:
        return std::make_unique<btSphereShape>(std::max(geometry.radius, kMinimumDimension));
    case ColliderShape::Capsule: {
        const float radius = std::max(geometry.radius, kMinimumDimension);
        // Bullet measures a capsule's height between the centres of its caps. Radius 0.5 and half
        // segment 1 give height 2 and a capsule 3 long from end to end.
        const float height = 2.0f * geometry.halfSegment;
        if (geometry.axis == 0) {
            return std::make_unique<btCapsuleShapeX>(radius, height);
        }
        if (geometry.axis == 2) {
            return std::make_unique<btCapsuleShapeZ>(radius, height);
        }
        // Axis 1, and whatever else is neither 0 nor 2, stands along Y.
        return std::make_unique<btCapsuleShape>(radius, height);
    }
    }
    // Reached only by a shape value outside the cases above; a tiny sphere spares the callers a
    // null check.
    return std::make_unique<btSphereShape>(kMinimumDimension);
}

// The tolerance is absolute for small values and grows with large ones: 0.000001 up to a size of
// 1, 0.0001 at a size of 100. Rounding in the world geometry of a merely moved collider therefore
// doesn't pass for scaling.
bool NearlyEqual(float a, float b) {
    return std::abs(a - b) <= 1e-6f * std::max(1.0f, std::max(std::abs(a), std::abs(b)));
}

// Compares sizes only and leaves out centre and rotation: a moved collider keeps its Bullet shape,
// and only a resized one has to be rebuilt.
bool SameShape(const ColliderGeometry& a, const ColliderGeometry& b) {
    return a.shape == b.shape && a.axis == b.axis && NearlyEqual(a.radius, b.radius) &&
           NearlyEqual(a.halfSegment, b.halfSegment) && NearlyEqual(a.halfExtents.x, b.halfExtents.x) &&
           NearlyEqual(a.halfExtents.y, b.halfExtents.y) && NearlyEqual(a.halfExtents.z, b.halfExtents.z);
}

// Compares the origin and each row of the rotation by squared distance, which avoids square roots.
// Exact equality would fail after nearly every move, since the local placement is worked out from
// world values each time.
bool SameTransform(const btTransform& a, const btTransform& b) {
    constexpr btScalar tolerance = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > tolerance * tolerance) {
        return false;
    }
    for (int row = 0; row < 3; ++row) {
        if ((a.getBasis()[row] - b.getBasis()[row]).length2() > tolerance * tolerance) {
            return false;
        }
    }
    return true;
}

// Half the thinnest extent of a shape: how far it may move in a step before it could skip a contact.
float SmallestReach(const ColliderGeometry& geometry) {
    // Spheres and capsules are thinnest across their radius, a box along its smallest half extent.
    // ApplyBodyMode uses this to decide when a fast body is swept.
    if (geometry.shape == ColliderShape::Box) {
        return std::max(kMinimumDimension,
                        std::min({geometry.halfExtents.x, geometry.halfExtents.y, geometry.halfExtents.z}));
    }
    return std::max(kMinimumDimension, geometry.radius);
}

// Counts the ancestors: 0 for a root, 2 for a grandchild. WriteBack sorts by it to place parents
// first.
int Depth(const Node& node) {
    int depth = 0;
    for (const Node* parent = node.Parent(); parent; parent = parent->Parent()) {
        ++depth;
    }
    return depth;
}

// Solid children of bodies check the layer matrix one collider pair at a time (a body may hold
// colliders on several layers).
bool ChildShapesMayTouch(const btCollisionShape* first, const btCollisionShape* second) {
    // RebuildCollider stores the entry on each shape, and the world is found through it, so one
    // function serves every world. Shapes without an entry are let through.
    const auto* a = static_cast<const ColliderEntry*>(first->getUserPointer());
    const auto* b = static_cast<const ColliderEntry*>(second->getUserPointer());
    if (!a || !b) {
        return true;
    }
    return (a->world->owner.LayerCollisionMask(a->layer) & (1u << b->layer)) != 0;
}

} // namespace

// ---- world ------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : SceneService(scene) {
    // The masks are filled first because ApplyTo then works on a complete world. The
    // implementation comes after it and notes the layer version reached by then, so the first Sync
    // sees no change to react to.
    _collisionMasks.fill(Physics::AllLayers);
    PhysicsSettings().ApplyTo(*this);
    _impl = std::make_unique<Impl>(*this);
    // Registration comes last, once a phase call or a lookup finds a world that can already step.
    scene.RegisterPhase(FramePhase::PhysicsStep, this);
    PhysicsDetail::RegisterWorld(this);
}

PhysicsWorld::~PhysicsWorld() {
    // Both registrations end before the members are destroyed, so neither the scene nor the
    // registry can reach a world that is half gone.
    PhysicsDetail::UnregisterWorld(this);
    GetScene().UnregisterPhase(FramePhase::PhysicsStep, this);
}

void PhysicsWorld::RunPhase(FramePhase phase) {
    if (phase == FramePhase::PhysicsStep) {
        // Uses the clock's fixed time, so the length of a step doesn't follow the frame rate.
        Step(GetScene().GetClock().FixedDeltaTime());
    }
}

void PhysicsWorld::Step(float deltaTime) {
    _impl->Step(deltaTime);
}

// Lets code that has moved nodes or changed layers have the physics world follow at once, without
// a step.
void PhysicsWorld::SyncTransforms() {
    _impl->Sync(true);
}

size_t PhysicsWorld::ColliderCount() const {
    return _impl->colliders.size();
}

size_t PhysicsWorld::BodyCount() const {
    return _impl->bodies.size();
}

// Goes straight to Bullet without a Sync, so it sees the world as it was last synced. It counts
// hits and not distinct objects, and triggers are among them.
int PhysicsBaseline::BulletRayTestAllHits(PhysicsWorld& world, const Vec3& from, const Vec3& to) {
    btCollisionWorld::AllHitsRayResultCallback callback(ToBullet(from), ToBullet(to));
    world._impl->world->rayTest(ToBullet(from), ToBullet(to), callback);
    return callback.m_collisionObjects.size();
}

void PhysicsBaseline::UseFullPasses(PhysicsWorld& world, bool full) {
    world._impl->pairCache->fullPasses = full;
}

std::vector<int> PhysicsBaseline::BroadphasePairs(PhysicsWorld& world) {
    std::vector<int> ids;
    const btBroadphasePairArray& pairs = world._impl->pairCache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        ids.push_back(pairs[i].m_pProxy0->getUid());
        ids.push_back(pairs[i].m_pProxy1->getUid());
    }
    return ids;
}

PhysicsWorld::Impl::Impl(PhysicsWorld& owner) : owner(owner) {
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
    // Bullet's default pools hold 4096 contact manifolds and 4096 collision algorithms (4.4 MB, every page
    // written when the pools are made); a race keeps fewer than ten of each alive. Past the pools Bullet
    // allocates from the heap, which changes no result.
    btDefaultCollisionConstructionInfo poolSizes;
    poolSizes.m_defaultMaxPersistentManifoldPoolSize = 128;
    poolSizes.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    configuration = std::make_unique<btDefaultCollisionConfiguration>(poolSizes);
    dispatcher = std::make_unique<PhysicsDispatcher>(configuration.get(), *this);
    pairCache = std::make_unique<PhysicsDetail::PairCache>();
    broadphase = std::make_unique<PhysicsDetail::Broadphase>(*pairCache);
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<PhysicsDetail::DynamicsWorld>(dispatcher.get(), *pairCache, broadphase.get(),
                                                           solver.get(), configuration.get());
    // Static colliders only move when code moves them, and then we update their boxes ourselves.
    world->setForceUpdateAllAabbs(false);
    world->setGravity(btVector3(0, 0, 0));
    // Penetration is always corrected by moving bodies apart, never by giving them speed, so a body
    // stopped by a wall stays stopped instead of drifting off it.
    world->getSolverInfo().m_splitImpulse = 1;
    world->getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
    layerCollisionVersion = owner.LayerCollisionVersion();
    // The nodes moved in a step are few; room for them up front keeps steps from allocating.
    movedWatches.reserve(64);
    movedColliders.reserve(64);
    // A race keeps a few dozen pairs touching at most; the contact lists start with room for them so the
    // first crowded step does not grow them mid-race.
    contacts.reserve(64);
    nextContacts.reserve(64);
    samples.reserve(64);
    events.reserve(64);
}

PhysicsWorld::Impl::~Impl() {
    // Nodes are gone before services, so normally nothing is left; anything left is let go here.
    for (auto& entry : colliders) {
        if (entry->object) {
            world->removeCollisionObject(entry->object.get());
        }
        entry->collider->_world = nullptr;
        entry->collider->_entry = nullptr;
    }
    for (auto& [node, watch] : nodeWatches) {
        watch->node->RemovePlacementListener(watch.get());
    }
    for (auto& entry : bodies) {
        if (entry->inWorld) {
            world->removeRigidBody(entry->body.get());
        }
        entry->rigidbody->_world = nullptr;
        entry->rigidbody->_entry = nullptr;
    }
    world.reset();
    colliders.clear();
    bodies.clear();
}

// ---- registration -----------------------------------------------------------------------------------

void PhysicsWorld::Impl::AddCollider(Collider& collider) {
    if (collider._entry) {
        return;
    }
    auto entry = std::make_unique<ColliderEntry>();
    entry->world = this;
    entry->collider = &collider;
    entry->id = collider.Id();
    entry->node = &collider.GetNode();
    entry->index = colliders.size();
    collider._world = &owner;
    collider._entry = entry.get();
    MarkColliderDirty(*entry);
    watches.push_back({entry->node, 0, 0});
    StartWatching(*entry);
    colliders.push_back(std::move(entry));
}

void PhysicsWorld::Impl::StartWatching(ColliderEntry& entry) {
    auto& watch = nodeWatches[entry.node];
    if (!watch) {
        watch = std::make_unique<PhysicsDetail::NodeWatch>();
        watch->node = &entry.collider->GetNode();
        watch->queue = &movedWatches;
        watch->node->AddPlacementListener(watch.get());
    }
    watch->colliders.push_back(&entry);
    entry.watch = watch.get();
}

void PhysicsWorld::Impl::StopWatching(ColliderEntry& entry) {
    PhysicsDetail::NodeWatch* watch = entry.watch;
    entry.watch = nullptr;
    std::erase(watch->colliders, &entry);
    if (!watch->colliders.empty()) {
        return;
    }
    if (watch->queued) {
        std::erase(movedWatches, watch);
    }
    watch->node->RemovePlacementListener(watch);
    nodeWatches.erase(watch->node);
}

void PhysicsWorld::Impl::RemoveCollider(Collider& collider, bool reportExits) {
    ColliderEntry* entry = collider._entry;
    if (!entry) {
        return;
    }
    // The collider leaves the world before anyone hears of it, so the exit callbacks see a consistent
    // world (and may even enable it again).
    std::vector<PhysicsDetail::ContactEvent> exits;
    TakeContactsOf(*entry, exits);
    BodyEntry* body = entry->body;
    DetachCollider(*entry);
    if (body) {
        RebuildBody(*body); // its compound must not keep the shape we are about to free
    }
    collider._world = nullptr;
    collider._entry = nullptr;
    StopWatching(*entry);
    const size_t index = entry->index;
    if (index + 1 != colliders.size()) {
        std::swap(colliders[index], colliders.back());
        std::swap(watches[index], watches.back());
        colliders[index]->index = index;
    }
    colliders.pop_back();
    watches.pop_back();
    if (reportExits) {
        DeliverEvents(exits);
    }
}

// Only leaves a note, so several changes to a collider between two syncs cost one rebuild.
void PhysicsWorld::Impl::MarkColliderDirty(ColliderEntry& entry) {
    entry.dirty = true;
    structureDirty = true;
}

void PhysicsWorld::Impl::AddBody(Rigidbody& rigidbody) {
    if (rigidbody._entry) {
        return;
    }
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = &rigidbody;
    entry->id = rigidbody.Id();
    entry->node = &rigidbody.GetNode();
    entry->index = bodies.size();
    entry->compound = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.Mass(), nullptr, entry->compound.get());
    entry->body = std::make_unique<btRigidBody>(info);
    entry->body->setLinearVelocity(ToBullet(rigidbody._velocity));
    entry->body->setAngularVelocity(ToBullet(rigidbody._angularVelocity));
    entry->info.kind = ObjectInfo::Kind::Body;
    entry->info.body = entry.get();
    entry->body->setUserPointer(&entry->info);
    rigidbody._world = &owner;
    rigidbody._entry = entry.get();
    ++bodyChanges;
    MarkBodyDirty(*entry);
    bodies.push_back(std::move(entry));
    reattachAll = true;
    writeBackOrderDirty = true;
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& rigidbody) {
    BodyEntry* entry = rigidbody._entry;
    if (!entry) {
        return;
    }
    rigidbody._velocity = FromBullet(entry->body->getLinearVelocity());
    rigidbody._angularVelocity = FromBullet(entry->body->getAngularVelocity());
    if (entry->inWorld) {
        world->removeRigidBody(entry->body.get());
        entry->inWorld = false;
    }
    // Its colliders turn static or join an ancestor's body at the next rebuild.
    for (ColliderEntry* collider : entry->colliders) {
        if (collider->object) {
            world->removeCollisionObject(collider->object.get());
            collider->object.reset();
        }
        collider->body = nullptr;
        MarkColliderDirty(*collider);
    }
    entry->colliders.clear();
    rigidbody._world = nullptr;
    rigidbody._entry = nullptr;
    ++bodyChanges;
    const size_t index = entry->index;
    if (index + 1 != bodies.size()) {
        std::swap(bodies[index], bodies.back());
        bodies[index]->index = index;
    }
    bodies.pop_back();
    reattachAll = true;
    structureDirty = true;
    writeBackOrderDirty = true;
}

void PhysicsWorld::Impl::MarkBodyDirty(BodyEntry& entry) {
    entry.dirty = true;
    structureDirty = true;
}

// ---- structure --------------------------------------------------------------------------------------

uint64_t PhysicsWorld::Impl::BodyResolutionEpoch() {
    const uint64_t hierarchy = owner.GetScene().HierarchyChangeCount();
    if (hierarchy != resolutionHierarchy || bodyChanges != resolutionBodyChanges) {
        resolutionHierarchy = hierarchy;
        resolutionBodyChanges = bodyChanges;
        ++resolutionEpoch;
    }
    return resolutionEpoch;
}

BodyEntry* PhysicsWorld::Impl::ResolveBody(const Collider& collider) const {
    // Walks from the collider's own node upwards and takes the first registered rigidbody. One
    // that has no entry is passed over, so the collider joins the next body further up.
    for (const Node* node = &collider.GetNode(); node; node = node->Parent()) {
        for (size_t i = 0; i < node->ComponentCount(); ++i) {
            if (auto* rigidbody = dynamic_cast<Rigidbody*>(node->ComponentAt(i));
                rigidbody && rigidbody->_entry) {
                return rigidbody->_entry;
            }
        }
    }
    return nullptr;
}

btTransform PhysicsWorld::Impl::NodePose(const BodyEntry& entry) {
    return ToTransform(PhysicsDetail::GuardedPosition(entry.node->Position()), entry.node->Rotation());
}

// The offset moves the body's origin onto the centre of its only solid collider. Bodies with none
// or several have the identity here and sit at the node itself.
btTransform PhysicsWorld::Impl::BodyPose(const BodyEntry& entry) {
    return NodePose(entry) * entry.offset;
}

// Uses the cached geometry and not the node, so the geometry has to be refreshed before this is
// asked.
btTransform PhysicsWorld::Impl::ColliderPose(const ColliderEntry& entry) {
    return ToTransform(entry.geometry.center, entry.geometry.rotation);
}

void PhysicsWorld::Impl::AddObject(btCollisionObject& object) {
    // Every object may meet every other in the broadphase; NeedsPair decides what is worth a narrowphase.
    world->addCollisionObject(&object, -1, -1);
}

// Takes the collider out of everything Bullet can see, its own object as well as its body's shape.
// Callers go on to free or replace the shape, so no pointer to it may remain.
void PhysicsWorld::Impl::DetachCollider(ColliderEntry& entry) {
    if (entry.object) {
        world->removeCollisionObject(entry.object.get());
        entry.object.reset();
    }
    if (BodyEntry* body = entry.body) {
        if (!entry.isTrigger) {
            // The body leaves the world until its rebuild, so Bullet never sees it without this shape.
            if (body->inWorld) {
                world->removeRigidBody(body->body.get());
                body->inWorld = false;
            }
            if (body->single == &entry) {
                body->single = nullptr;
                // The body falls back to its empty compound, which RebuildBody keeps for
                // single-shape bodies too.
                body->body->setCollisionShape(body->compound.get());
            } else if (entry.shape) {
                body->compound->removeChildShape(entry.shape.get());
            }
        }
        std::erase(body->colliders, &entry);
        // The body is out of the world or has a shorter list now, and only a rebuild puts that
        // right.
        MarkBodyDirty(*body);
        entry.body = nullptr;
    }
}

void PhysicsWorld::Impl::RebuildCollider(ColliderEntry& entry) {
    DetachCollider(entry);
    Collider& collider = *entry.collider;
    entry.dirty = false;
    entry.node = &collider.GetNode();
    Watched(entry);
    entry.isTrigger = collider.IsTrigger();
    entry.geometry = PhysicsDetail::GuardedGeometry(entry);
    entry.shape = MakeShape(entry.geometry);
    entry.shape->setUserPointer(&entry);
    entry.builtAtStep = stepCount;
    entry.body = ResolveBody(collider);
    entry.bodyResolvedAt = BodyResolutionEpoch();
    if (entry.body) {
        entry.body->colliders.push_back(&entry);
        MarkBodyDirty(*entry.body);
    }
    if (!entry.body || entry.isTrigger) {
        entry.object = std::make_unique<btCollisionObject>();
        entry.object->setCollisionShape(entry.shape.get());
        entry.info.kind = entry.body ? ObjectInfo::Kind::BodyTrigger : ObjectInfo::Kind::Static;
        entry.info.collider = &entry;
        entry.info.body = entry.body;
        entry.object->setUserPointer(&entry.info);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (entry.isTrigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        entry.object->setCollisionFlags(flags);
        // Sleeping keeps Bullet from refreshing its box every step; we place it ourselves when it moves.
        entry.object->forceActivationState(ISLAND_SLEEPING);
        const btTransform pose = ColliderPose(entry);
        entry.object->setWorldTransform(pose);
        entry.object->setInterpolationWorldTransform(pose);
        AddObject(*entry.object);
    }
}

void PhysicsWorld::Impl::UpdateMassProperties(BodyEntry& entry) {
    const float mass = entry.rigidbody->Mass();
    btVector3 inertia(0, 0, 0);
    // A single shape is centred on the body; for a compound Bullet takes the inertia of its
    // bounding box. Without solid shapes the inertia stays zero, which Bullet treats as a body
    // that torque can't turn.
    if (entry.single) {
        entry.single->shape->calculateLocalInertia(mass, inertia);
    } else if (entry.compound->getNumChildShapes() > 0) {
        entry.compound->calculateLocalInertia(mass, inertia);
    }
    entry.body->setMassProps(mass, inertia);
}

// Gives the Bullet body the component's mass, mode, constraints and sweep settings. Both callers
// take the body out of the world first, because Bullet sorts bodies into static, kinematic and
// dynamic when they are added.
void PhysicsWorld::Impl::ApplyBodyMode(BodyEntry& entry) {
    btRigidBody& body = *entry.body;
    const Rigidbody& rigidbody = *entry.rigidbody;
    // setMassProps marks a massless body static, so the flags are set after it.
    if (rigidbody.IsKinematic()) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                               ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        UpdateMassProperties(entry);
        body.setCollisionFlags(body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                            btCollisionObject::CF_STATIC_OBJECT));
    }
    const RigidbodyConstraints constraints = rigidbody.Constraints();
    // The factor scales motion along an axis: freezing only the Y position gives (1, 0, 1).
    auto factor = [&](RigidbodyConstraints flag) { return HasConstraint(constraints, flag) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX),
                                   factor(RigidbodyConstraints::FreezePositionY),
                                   factor(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(factor(RigidbodyConstraints::FreezeRotationX),
                                    factor(RigidbodyConstraints::FreezeRotationY),
                                    factor(RigidbodyConstraints::FreezeRotationZ)));
    // Gravity and drag are applied per step from our own settings.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
    body.setDamping(0, 0);
    // The body never falls asleep, so changed forces, velocities or neighbours act on it without a
    // wake-up call.
    body.forceActivationState(DISABLE_DEACTIVATION);
    // A fast single-shape body is swept between steps so it cannot pass through thin colliders.
    const float reach =
        entry.single && !rigidbody.IsKinematic() ? SmallestReach(entry.single->geometry) : 0.0f;
    // A sphere of radius 0.5 is swept once it moves more than 0.5 in a step, using an inner sphere
    // of 0.45. A threshold of 0 switches sweeping off, as for compounds and kinematic bodies.
    body.setCcdMotionThreshold(reach);
    body.setCcdSweptSphereRadius(reach * 0.9f);
    // Works out the world inertia from the new local one and the body's current rotation, so
    // callers have to set the transform before this method.
    body.updateInertiaTensor();
}

// Puts the body's shape together again from its collider list and returns it to the world. Every
// listed collider must already have its shape and geometry, which is why ApplyStructure does the
// colliders first. Velocities are left as they are.
void PhysicsWorld::Impl::RebuildBody(BodyEntry& entry) {
    entry.dirty = false;
    btRigidBody& body = *entry.body;
    if (entry.inWorld) {
        world->removeRigidBody(&body);
        entry.inWorld = false;
    }
    // Sorted by id so that the order of the child shapes doesn't depend on the order in which
    // colliders were rebuilt.
    std::sort(entry.colliders.begin(), entry.colliders.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
    entry.node = &entry.rigidbody->GetNode();
    entry.depth = Depth(*entry.node);
    entry.placementVersion = entry.node->PlacementVersion();
    const btTransform toNode = NodePose(entry).inverse();
    ColliderEntry* single = nullptr;
    int solids = 0;
    for (ColliderEntry* collider : entry.colliders) {
        if (!collider->isTrigger) {
            single = collider;
            ++solids;
        }
    }
    auto compound = std::make_unique<btCompoundShape>(false, solids);
    // A lone solid collider is used directly without a compound, which allows sweeping and puts
    // the body's origin at its centre. With none, the body keeps an empty compound.
    entry.single = solids == 1 ? single : nullptr;
    entry.offset = btTransform::getIdentity();
    for (ColliderEntry* collider : entry.colliders) {
        if (!collider->isTrigger) {
            collider->localToBody = toNode * ColliderPose(*collider);
            if (!entry.single) {
                compound->addChildShape(collider->localToBody, collider->shape.get());
            }
        }
    }
    if (entry.single) {
        entry.offset = entry.single->localToBody;
        body.setCollisionShape(entry.single->shape.get());
    } else {
        body.setCollisionShape(compound.get());
    }
    // The old compound is freed only here, after the body has been given its new shape.
    entry.compound = std::move(compound);
    const btTransform pose = BodyPose(entry);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    ApplyBodyMode(entry);
    world->addRigidBody(&body, -1, -1);
    entry.inWorld = true;
    writeBackOrderDirty = true;
}

// Rebuilds all that is marked dirty, colliders before bodies: a rebuilt collider joins its body
// and marks it dirty, and the second loop then picks it up.
void PhysicsWorld::Impl::ApplyStructure() {
    structureDirty = false;
    if (reattachAll) {
        reattachAll = false;
        for (auto& entry : colliders) {
            // Dirty colliders are skipped, since their rebuild looks up the body anyway.
            if (!entry->dirty && ResolveBody(*entry->collider) != entry->body) {
                entry->dirty = true;
            }
        }
    }
    size_t rebuilt = 0;
    for (auto& entry : colliders) {
        if (entry->dirty) {
            RebuildCollider(*entry);
            ++rebuilt;
        }
    }
    for (auto& entry : bodies) {
        if (entry->dirty) {
            RebuildBody(*entry);
            ++rebuilt;
        }
    }
    // Objects added one by one leave the broadphase trees lopsided (a row of trees becomes a chain), and
    // Bullet moves resting objects into its tree of still ones the same way a couple of steps later; after
    // a level's worth of them both trees are rebuilt top-down now and once more after that move.
    if (rebuilt >= kRebalanceAfter) {
        broadphase->optimize();
        rebalanceAtStep = stepCount + kStepsUntilObjectsRest;
    }
}

void PhysicsWorld::Impl::RefreshObject(btCollisionObject& object) {
    // Re-adding drops the object's pairs with their cached contacts and finds its pairs again under the
    // current filters.
    if (auto* body = btRigidBody::upcast(&object)) {
        world->removeRigidBody(body);
        world->addRigidBody(body, -1, -1);
    } else {
        world->removeCollisionObject(&object);
        AddObject(object);
    }
}

// Used when the collision matrix has changed, which may affect every pair. Bodies outside the
// world are passed over, as they find their pairs when added.
void PhysicsWorld::Impl::RefreshAllObjects() {
    for (auto& entry : colliders) {
        if (entry->object) {
            RefreshObject(*entry->object);
        }
    }
    for (auto& entry : bodies) {
        if (entry->inWorld) {
            RefreshObject(*entry->body);
        }
    }
}

// Moves the Bullet body to where its node and offset put it. A teleport also moves the
// interpolation start, so that Bullet doesn't read the jump of a kinematic body as speed and fling
// others away.
void PhysicsWorld::Impl::PlaceBody(BodyEntry& entry, bool teleport) {
    btRigidBody& body = *entry.body;
    const btTransform pose = BodyPose(entry);
    body.setWorldTransform(pose);
    if (teleport) {
        body.setInterpolationWorldTransform(pose);
    }
    // Outside the world the body has no box in the broadphase to update.
    if (entry.inWorld) {
        world->updateSingleAabb(&body);
    }
}

// Brings a collider's new geometry into Bullet. One with its own object is simply placed; a solid
// one on a body changes the body's shape, if it moved relative to the body at all.
void PhysicsWorld::Impl::PlaceCollider(ColliderEntry& entry) {
    const btTransform pose = ColliderPose(entry);
    if (entry.object) {
        entry.object->setWorldTransform(pose);
        entry.object->setInterpolationWorldTransform(pose);
        world->updateSingleAabb(entry.object.get());
        return;
    }
    BodyEntry* body = entry.body;
    if (!body) {
        return;
    }
    // A solid collider moved relative to its body (its node moved under the body's node).
    const btTransform local = NodePose(*body).inverse() * pose;
    // The usual case when the whole body moved: the collider went with it and its place in the
    // shape is the same.
    if (SameTransform(local, entry.localToBody)) {
        return;
    }
    entry.localToBody = local;
    if (body->single == &entry) {
        // The body's origin is this collider's centre, so the body itself moves to the new centre
        // while its node stays put.
        body->offset = local;
        PlaceBody(*body, true);
        return;
    }
    btCompoundShape& compound = *body->compound;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (compound.getChildShape(i) == entry.shape.get()) {
            // The last argument makes the compound recompute its bounds, from which the body's box
            // is then updated.
            compound.updateChildTransform(i, local, true);
            break;
        }
    }
    if (body->inWorld) {
        world->updateSingleAabb(body->body.get());
    }
}

// Records the placement and layer the collider has just been given, so that Sync doesn't treat our
// own changes as new ones.
void PhysicsWorld::Impl::Watched(ColliderEntry& entry) {
    Watch& watch = watches[entry.index];
    watch.node = entry.node;
    watch.placementVersion = entry.node->PlacementVersion();
    watch.layer = entry.layer = entry.node->Layer();
}

void PhysicsWorld::Impl::SyncPlacement(ColliderEntry& entry, Watch& watch) {
    const uint64_t version = watch.node->PlacementVersion();
    if (version == watch.placementVersion) {
        return;
    }
    watch.placementVersion = version;
    // Which body a collider belongs to changes only with the hierarchy or the set of bodies.
    if (entry.bodyResolvedAt != BodyResolutionEpoch()) {
        if (ResolveBody(*entry.collider) != entry.body) {
            MarkColliderDirty(entry); // re-parented to or away from a body
            return;
        }
        entry.bodyResolvedAt = BodyResolutionEpoch();
    }
    const ColliderGeometry geometry = PhysicsDetail::GuardedGeometry(entry);
    if (!SameShape(geometry, entry.geometry)) {
        MarkColliderDirty(entry); // scaled
        return;
    }
    entry.geometry = geometry;
    PlaceCollider(entry);
    if (!entry.body && !entry.moving && stepCount > entry.builtAtStep) {
        // Its pairs with other statics may now need a narrowphase (a trigger it was moved into); placing it
        // already made the broadphase track them.
        entry.moving = true;
    }
}

void PhysicsWorld::Impl::Sync(bool checkLayers) {
    if (owner.LayerCollisionVersion() != layerCollisionVersion) {
        layerCollisionVersion = owner.LayerCollisionVersion();
        RefreshAllObjects();
    }
    if (structureDirty) {
        ApplyStructure();
    }
    const Scene& scene = owner.GetScene();
    const bool placementsSeen = scene.PlacementChangeCount() == seenPlacementChanges;
    const bool layersSeen = !checkLayers || scene.LayerChangeCount() == seenLayerChanges;
    if (placementsSeen && layersSeen) {
        return;
    }
    seenPlacementChanges = scene.PlacementChangeCount();
    if (checkLayers) {
        seenLayerChanges = scene.LayerChangeCount();
    }
    for (auto& entry : bodies) {
        const uint64_t version = entry->node->PlacementVersion();
        if (version != entry->placementVersion) {
            entry->placementVersion = version;
            PlaceBody(*entry, true);
        }
    }
    // Colliders are visited in the order of their index either way: placing one can add broadphase
    // pairs, whose order the simulation follows.
    movedColliders.clear();
    for (PhysicsDetail::NodeWatch* watch : movedWatches) {
        watch->queued = false;
        for (const ColliderEntry* entry : watch->colliders) {
            movedColliders.push_back(entry->index);
        }
    }
    movedWatches.clear();
    if (layersSeen && !pairCache->fullPasses) {
        std::sort(movedColliders.begin(), movedColliders.end());
        for (const size_t i : movedColliders) {
            SyncPlacement(*colliders[i], watches[i]);
        }
    } else {
        for (size_t i = 0; i < watches.size(); ++i) {
            Watch& watch = watches[i];
            const int layer = watch.node->Layer();
            if (layer != watch.layer) {
                ColliderEntry& entry = *colliders[i];
                watch.layer = entry.layer = layer;
                // Contacts cached under the old layer go; the pairs are found again under the new one.
                if (entry.object) {
                    RefreshObject(*entry.object);
                } else if (entry.body && entry.body->inWorld) {
                    RefreshObject(*entry.body->body);
                }
            }
            SyncPlacement(*colliders[i], watch);
        }
    }
    if (structureDirty) {
        ApplyStructure();
    }
}

// Changes a body between kinematic and dynamic. It leaves the world meanwhile, because Bullet
// decides by its flags on adding how to treat it.
void PhysicsWorld::Impl::SwitchKinematic(BodyEntry& entry) {
    Sync(); // the switch keeps the placement code gave the body last
    btRigidBody& body = *entry.body;
    // The inWorld flag stays set while the body is out, since it also tells below whether to put
    // it back.
    if (entry.inWorld) {
        world->removeRigidBody(&body);
    }
    // Speed is dropped in both directions, so a body turned dynamic starts from rest.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    const btTransform pose = BodyPose(entry);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    ApplyBodyMode(entry);
    if (entry.inWorld) {
        world->addRigidBody(&body, -1, -1);
    }
}

} // namespace Engine
