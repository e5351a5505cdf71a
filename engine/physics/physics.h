#pragma once

#include "engine/core/mathf.h"
#include "engine/core/quat.h"
#include "engine/core/ray.h"
#include "engine/core/vector3.h"
#include "engine/physics/query_trigger_interaction.h"
#include "engine/physics/raycast_hit.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Collider;
class PhysicsWorld;

// Process-wide physics settings (gravity, the layer collision matrix, whether queries see triggers) and
// the queries of the current scene's physics world.
//
// Queries: directions need not be unit length (a zero direction finds nothing); distances are along the
// normalised direction. The layer mask selects the layers of the colliders' nodes. Single-hit forms
// report the nearest hit; All forms return every collider hit once, nearest first, equal distances by
// collider id; overlaps return the colliders in collider id order. A cast starting inside a collider
// hits it at distance 0 (see RaycastHit). NonAlloc forms clear and fill the caller's vector and return
// its size, so a reused vector makes a query allocation-free. Without a physics world in the current
// scene every query finds nothing.
class Physics {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;

    static Vec3 Gravity();
    static void SetGravity(const Vec3& gravity);
    // Whether queries with QueryTriggerInteraction::UseGlobal see trigger colliders (default true).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hitTriggers);

    // The collision matrix: whether colliders on two layers touch (contacts and triggers). All pairs
    // collide by default. Layers outside 0..31 are logged and ignored.
    static void SetLayerCollision(int layerA, int layerB, bool collide);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
        SetLayerCollision(layerA, layerB, !ignore);
    }
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Bit b set: the layer collides with layer b.
    static uint32_t LayerCollisionMask(int layer);
    // Gravity, the matrix and the trigger setting back to their defaults.
    static void ResetToDefaults();
    // Counts changes of the matrix, so worlds know when to re-filter their pairs.
    static uint64_t LayerCollisionVersion();

    // The physics world of the scene being run (the one whose clock is current), or null.
    static PhysicsWorld* CurrentWorld();

    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, uint32_t layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = Mathf::Infinity,
                        uint32_t layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit>
    RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = Mathf::Infinity,
               uint32_t layerMask = AllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& results,
                               float maxDistance = Mathf::Infinity, uint32_t layerMask = AllLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same along a Ray.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        uint32_t layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
    }
    static std::vector<RaycastHit>
    RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity, uint32_t layerMask = AllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
    }

    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, uint32_t layerMask = AllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit>
    SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                  float maxDistance = Mathf::Infinity, uint32_t layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction,
                                  std::vector<RaycastHit>& results, float maxDistance = Mathf::Infinity,
                                  uint32_t layerMask = AllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static bool BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
                        const Quat& orientation = Quat::Identity(), float maxDistance = Mathf::Infinity,
                        uint32_t layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit>
    BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
               const Quat& orientation = Quat::Identity(), float maxDistance = Mathf::Infinity,
               uint32_t layerMask = AllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int BoxCastNonAlloc(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                               std::vector<RaycastHit>& results, const Quat& orientation = Quat::Identity(),
                               float maxDistance = Mathf::Infinity, uint32_t layerMask = AllLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static std::vector<Collider*>
    OverlapSphere(const Vec3& position, float radius, uint32_t layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(const Vec3& position, float radius, std::vector<Collider*>& results,
                                     uint32_t layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*>
    OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation = Quat::Identity(),
               uint32_t layerMask = AllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents,
                                  std::vector<Collider*>& results, const Quat& orientation = Quat::Identity(),
                                  uint32_t layerMask = AllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

} // namespace Engine
