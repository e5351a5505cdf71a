#pragma once

#include "engine/core/quat.h"
#include "engine/core/vector3.h"
#include "engine/physics/query_filter.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/scene_service.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Collider;
class PhysicsWorld;
class QueryRecorder;
class Rigidbody;

namespace PhysicsBaseline {
int BulletRayTestAllHits(PhysicsWorld& world, const Vec3& from, const Vec3& to); // physics_baseline.h
void UseFullPasses(PhysicsWorld& world, bool full);
std::vector<int> BroadphasePairs(PhysicsWorld& world);
} // namespace PhysicsBaseline

// A scene's physics: its colliders and rigid bodies in a Bullet world, stepped once per fixed step
// (scene.Service<PhysicsWorld>(); colliders and bodies create it when they are first enabled).
//
// Each step: placements that code wrote to nodes with colliders or bodies since the last step reach the
// world (found through Node::PlacementVersion); bodies simulate for the fixed step; dynamic bodies write
// their placement back to their nodes; then the contacts that began or ended are reported, inside the
// step, pair by pair in the order of the colliders' ids:
//   - OnTriggerEnter/OnTriggerExit when one of the two is a trigger, unless both are static colliders
//     that code never moved after their first step (a static node moved by code into a trigger counts);
//   - OnCollisionEnter when both are solid and one belongs to a dynamic body.
// Each report goes to the active and enabled components that override the hook on the collider's node
// and, when different, on its body's node: first those of the lower-id collider (told about the other),
// then the other side. A pair enters once when the two start touching (separation at most 1 mm) and
// exits when Bullet drops their last contact point (separated by a little over 2 cm) or when one of them
// is disabled, deactivated or destroyed; that exit is reported at once, from the collider's OnDisable.
//
// Queries (Physics.h documents the shared rules) first bring placements written by code into the world.
// Gravity, the layer collision matrix and the trigger setting belong to the world, so scenes do not share
// them.
class PhysicsWorld : public SceneService {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void RunPhase(FramePhase phase) override;

    // One simulation step of deltaTime seconds (the scene runs it once per fixed step).
    void Step(float deltaTime);
    // Brings placements and settings written by code into the world; steps and queries do it themselves.
    void SyncTransforms();

    // The queries of Physics on this world, with every argument given; the All and Overlap forms clear and
    // fill `results` and return its size.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                 QueryFilter filter);
    int RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& results,
                   float maxDistance, QueryFilter filter);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                    float maxDistance, QueryFilter filter);
    int SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                      std::vector<RaycastHit>& results, float maxDistance, QueryFilter filter);
    bool BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
                 const Quat& orientation, float maxDistance, QueryFilter filter);
    int BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                   std::vector<RaycastHit>& results, const Quat& orientation, float maxDistance,
                   QueryFilter filter);
    int OverlapSphere(const Vec3& position, float radius, std::vector<Collider*>& results,
                      QueryFilter filter);
    int OverlapBox(const Vec3& center, const Vec3& halfExtents, std::vector<Collider*>& results,
                   const Quat& orientation, QueryFilter filter);

    // The colliders and bodies taking part (active and enabled).
    size_t ColliderCount() const;
    size_t BodyCount() const;

    // The world's settings, seeded from a default PhysicsSettings when the world is made (the composition
    // root applies the content's with PhysicsSettings::ApplyTo). Changes reach the next step or query.
    Vec3 Gravity() const { return _gravity; }
    void SetGravity(const Vec3& gravity) { _gravity = gravity; }
    // Whether queries with QueryTriggerInteraction::UseGlobal see trigger colliders.
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hitTriggers) { _queriesHitTriggers = hitTriggers; }
    // The collision matrix: whether colliders on two layers touch (contacts and triggers). Layers outside
    // 0..31 are logged and ignored.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
        SetLayerCollision(layerA, layerB, !ignore);
    }
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // Bit b set: the layer collides with layer b.
    uint32_t LayerCollisionMask(int layer) const;
    // Counts changes of the matrix, so the world knows when to re-filter its pairs.
    uint64_t LayerCollisionVersion() const { return _collisionVersion; }

    // Development tools: while set, every query above is also recorded there (see QueryRecorder).
    void SetQueryRecorder(QueryRecorder* recorder) { _queryRecorder = recorder; }
    QueryRecorder* GetQueryRecorder() const { return _queryRecorder; }

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Physics;
    friend int PhysicsBaseline::BulletRayTestAllHits(PhysicsWorld& world, const Vec3& from, const Vec3& to);
    friend void PhysicsBaseline::UseFullPasses(PhysicsWorld& world, bool full);
    friend std::vector<int> PhysicsBaseline::BroadphasePairs(PhysicsWorld& world);

    Vec3 _gravity;
    bool _queriesHitTriggers = true;
    std::array<uint32_t, 32> _collisionMasks;
    uint64_t _collisionVersion = 1;
    std::unique_ptr<Impl> _impl;
    QueryRecorder* _queryRecorder = nullptr;
};

} // namespace Engine
