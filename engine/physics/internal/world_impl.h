#pragma once

// The physics world's insides: Bullet objects and the bookkeeping that ties them to colliders and
// bodies. Engine-internal; only the physics module's .cpp files include it (public headers stay free of
// Bullet).

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine::PhysicsDetail {

struct BodyEntry;
struct ColliderEntry;

// The colliders on one node; the node tells it when its placement goes stale, and it queues itself once
// for the world's next sync.
struct NodeWatch final : PlacementListener {
    void PlacementChanged(Node&) override {
        if (!queued) {
            queued = true;
            queue->push_back(this);
        }
    }

    Node* node = nullptr;
    std::vector<NodeWatch*>* queue = nullptr;
    std::vector<ColliderEntry*> colliders;
    bool queued = false;
};

// What a Bullet collision object stands for; its user pointer points here.
struct ObjectInfo {
    enum class Kind : uint8_t {
        Static,      // a collider without a body (solid or trigger)
        BodyTrigger, // a trigger collider of a body, following it
        Body,        // a body: its solid colliders are the children of its compound shape
    };
    Kind kind = Kind::Static;
    ColliderEntry* collider = nullptr; // Static, BodyTrigger
    BodyEntry* body = nullptr;         // BodyTrigger, Body
    // The broadphase tracks this object's pairs (see PhysicsDetail::PairCache): set once it is placed.
    bool pairsCounted = false;
};

struct ColliderEntry {
    Collider* collider = nullptr;
    const PhysicsWorld::Impl* world = nullptr; // for Bullet's callbacks, which know only shapes
    uint64_t id = 0;
    size_t index = 0; // in Impl::colliders and Impl::watches
    const Node* node = nullptr;
    int layer = 0;
    bool isTrigger = false;
    bool dirty = false; // needs a rebuild before the next step or query
    // A static collider that code moved after it took part in a step: its trigger contacts with other
    // static colliders count (a node moved by a navigation agent into a trigger).
    bool moving = false;
    uint64_t builtAtStep = 0;
    ColliderGeometry geometry;
    bool outsideWorldReported = false; // the clamp of GuardedGeometry is logged once per collider
    BodyEntry* body = nullptr;
    NodeWatch* watch = nullptr;
    uint64_t bodyResolvedAt = 0; // the Impl::BodyResolutionEpoch() body was last found in
    std::unique_ptr<btConvexShape> shape;
    // Its own collision object, unless it is a solid child of its body's compound shape.
    std::unique_ptr<btCollisionObject> object;
    ObjectInfo info;
    btTransform localToBody = btTransform::getIdentity();
};

// The collider's world geometry held to the world the engine supports (WorldLimits): a centre, extent or
// radius outside it is clamped before Bullet sees it, and the first clamp of each collider is logged.
ColliderGeometry GuardedGeometry(ColliderEntry& entry);
// A node position for Bullet, clamped into the same range.
Vec3 GuardedPosition(const Vec3& position);

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    uint64_t id = 0;
    size_t index = 0; // in Impl::bodies
    const Node* node = nullptr;
    uint64_t placementVersion = 0;
    int depth = 0; // in the node hierarchy, so parents write back before their children
    bool dirty = false;
    bool inWorld = false;
    std::vector<ColliderEntry*> colliders; // solid and trigger, in id order after a rebuild
    // With one solid collider the Bullet body is that collider's shape, placed where the collider is
    // (offset from the node); otherwise a compound of the solid colliders placed at the node.
    ColliderEntry* single = nullptr;
    btTransform offset = btTransform::getIdentity();
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    ObjectInfo info;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    bool movedThisStep = false;
    Vec3 movePosition;
    Quat moveRotation;
    Vec3 pendingAngularAcceleration;
    Vec3 stepStartVelocity;
};

// A pair of colliders in contact, keyed by their ids (a < b). Each side's flag tells whether its enter
// was delivered, so an exit goes only to a side that saw the enter.
struct ContactPair {
    uint64_t idA = 0;
    uint64_t idB = 0;
    ColliderEntry* a = nullptr;
    ColliderEntry* b = nullptr;
    bool trigger = false;
    bool reportedA = false;
    bool reportedB = false;
};

// What a step found between two colliders, before it is compared with the previous step.
struct ContactSample {
    uint64_t idA = 0;
    uint64_t idB = 0;
    ColliderEntry* a = nullptr;
    ColliderEntry* b = nullptr;
    float minSeparation = 0;
    std::array<ContactPoint, Collision::MaxContacts> points{}; // normals from b towards a
    uint8_t pointCount = 0;
};

struct ContactEvent {
    enum class Kind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
    Kind kind = Kind::TriggerEnter;
    uint64_t idA = 0;
    uint64_t idB = 0;
    Ref<Collider> a;
    Ref<Collider> b;
    Ref<Node> bodyNodeA; // each side's body node when it differs from the collider's own node
    Ref<Node> bodyNodeB;
    bool toA = true; // exits: whether each side saw the enter
    bool toB = true;
    Vec3 velocityA;
    Vec3 velocityB;
    std::array<ContactPoint, Collision::MaxContacts> points{};
    uint8_t pointCount = 0;
};

btVector3 ToBullet(const Vec3& v);
Vec3 FromBullet(const btVector3& v);
btQuaternion ToBullet(const Quat& q);
Quat FromBullet(const btQuaternion& q);
btTransform ToTransform(const Vec3& position, const Quat& rotation);

} // namespace Engine::PhysicsDetail

namespace Engine {

// Our dispatcher decides which broadphase pairs need a narrowphase (see PhysicsWorld::Impl::NeedsPair).
class PhysicsDispatcher;

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<PhysicsDispatcher> dispatcher;
    std::unique_ptr<PhysicsDetail::PairCache> pairCache; // the broadphase's, outliving it
    std::unique_ptr<PhysicsDetail::Broadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<PhysicsDetail::DynamicsWorld> world;

    std::vector<std::unique_ptr<PhysicsDetail::ColliderEntry>> colliders;
    // What Sync compares for each collider, packed so the common case (nothing moved) stays cheap.
    struct Watch {
        const Node* node = nullptr;
        uint64_t placementVersion = 0;
        int layer = 0;
    };
    std::vector<Watch> watches; // parallel to colliders
    // The scene's placement and layer change counts the last sync began with: while they stand, no
    // watched node can have moved or changed layer, and Sync skips the watches.
    uint64_t seenPlacementChanges = UINT64_MAX;
    uint64_t seenLayerChanges = UINT64_MAX;
    // The nodes with colliders, each telling the world when it moved: Sync looks only at the colliders of
    // the nodes queued since, unless a layer changed (then it looks at every watch).
    std::unordered_map<const Node*, std::unique_ptr<PhysicsDetail::NodeWatch>> nodeWatches;
    std::vector<PhysicsDetail::NodeWatch*> movedWatches;
    std::vector<size_t> movedColliders; // scratch of Sync
    std::vector<std::unique_ptr<PhysicsDetail::BodyEntry>> bodies;
    bool structureDirty = false;
    bool reattachAll = false;
    // Bodies added to or removed from the world; with the scene's hierarchy count it tells when the body
    // a collider belongs to may have changed.
    uint64_t bodyChanges = 0;
    uint64_t resolutionHierarchy = UINT64_MAX;
    uint64_t resolutionBodyChanges = 0;
    uint64_t resolutionEpoch = 0;
    uint64_t layerCollisionVersion = 0;
    uint64_t stepCount = 0;
    uint64_t rebalanceAtStep = 0; // 0: no rebuild of the broadphase trees pending
    bool stepping = false;

    std::vector<PhysicsDetail::ContactPair> contacts; // sorted by (idA, idB)
    std::vector<PhysicsDetail::ContactPair> nextContacts;
    std::vector<PhysicsDetail::ContactSample> samples;
    std::vector<PhysicsDetail::ContactEvent> events;
    std::vector<PhysicsDetail::BodyEntry*> writeBackOrder;
    bool writeBackOrderDirty = true;

    // Query scratch, reused so queries allocate nothing once warm.
    btAlignedObjectArray<const btDbvtNode*> rayStack;
    std::vector<PhysicsDetail::ColliderEntry*> candidates;

    // Registration.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider, bool reportExits = true);
    void MarkColliderDirty(PhysicsDetail::ColliderEntry& entry);
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void MarkBodyDirty(PhysicsDetail::BodyEntry& entry);

    // Structure and placement.
    // Brings placements written by code into the world. Layers are compared only when asked (before a
    // step): queries read the layer of each candidate themselves, which is cheaper than watching all.
    void Sync(bool checkLayers = false);
    void ApplyStructure();
    void RebuildCollider(PhysicsDetail::ColliderEntry& entry);
    void DetachCollider(PhysicsDetail::ColliderEntry& entry);
    void RebuildBody(PhysicsDetail::BodyEntry& entry);
    void ApplyBodyMode(PhysicsDetail::BodyEntry& entry);
    void UpdateMassProperties(PhysicsDetail::BodyEntry& entry);
    void RefreshObject(btCollisionObject& object);
    void RefreshAllObjects();
    void PlaceCollider(PhysicsDetail::ColliderEntry& entry);
    // Records the collider's node placement and layer as seen by the world.
    void Watched(PhysicsDetail::ColliderEntry& entry);
    // A watch's collider whose node placement may have changed since the world last looked.
    void SyncPlacement(PhysicsDetail::ColliderEntry& entry, Watch& watch);
    void StartWatching(PhysicsDetail::ColliderEntry& entry);
    void StopWatching(PhysicsDetail::ColliderEntry& entry);
    void PlaceBody(PhysicsDetail::BodyEntry& entry, bool teleport);
    PhysicsDetail::BodyEntry* ResolveBody(const Collider& collider) const;
    // Changes whenever the hierarchy or the set of bodies has changed since it was last asked.
    uint64_t BodyResolutionEpoch();
    // The body's node placement, and the Bullet body's (the node's with the body's offset).
    static btTransform NodePose(const PhysicsDetail::BodyEntry& entry);
    static btTransform BodyPose(const PhysicsDetail::BodyEntry& entry);
    static btTransform ColliderPose(const PhysicsDetail::ColliderEntry& entry);
    void AddObject(btCollisionObject& object);
    void SwitchKinematic(PhysicsDetail::BodyEntry& entry);

    // The step.
    void Step(float deltaTime);
    void BeforeSimulation(float deltaTime);
    void WriteBack();
    void GatherContacts();
    void CompareContacts();
    void DeliverEvents(std::vector<PhysicsDetail::ContactEvent>& events);
    // Removes the collider's pairs, turning the reported trigger pairs into exit events.
    void TakeContactsOf(PhysicsDetail::ColliderEntry& entry, std::vector<PhysicsDetail::ContactEvent>& exits);
    PhysicsDetail::ContactPair* FindPair(uint64_t idA, uint64_t idB);
    bool NeedsPair(const btCollisionObject& a, const btCollisionObject& b) const;

    PhysicsDetail::ColliderEntry* ColliderOfObject(const btCollisionObject* object, int childIndex) const;
};

} // namespace Engine
