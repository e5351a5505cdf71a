#pragma once

#include "engine/core/mathf.h"
#include "engine/core/quat.h"
#include "engine/core/ray.h"
#include "engine/core/vector3.h"
#include "engine/physics/query_filter.h"
#include "engine/physics/raycast_hit.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Collider;
class PhysicsWorld;

// The queries of the current scene's physics world (gravity, the layer collision matrix and whether
// queries see triggers are settings of each PhysicsWorld).
//
// Queries: directions need not be unit length (a zero direction finds nothing); distances are along the
// normalised direction. The filter selects the layers of the colliders' nodes and how triggers count.
// Single-hit forms report the nearest hit; All forms return every collider hit once, nearest first, equal
// distances by collider id; overlaps return the colliders in collider id order. A cast starting inside a
// collider hits it at distance 0 (see RaycastHit). NonAlloc forms clear and fill the caller's vector and
// return its size, so a reused vector makes a query allocation-free. Without a physics world in the current
// scene every query finds nothing.
class Physics {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;

    // The physics world of the scene being run (the one whose clock is current), or null.
    static PhysicsWorld* CurrentWorld();

    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, QueryFilter filter = {});
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = Mathf::Infinity,
                        QueryFilter filter = {});
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = Mathf::Infinity, QueryFilter filter = {});
    static int RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& results,
                               float maxDistance = Mathf::Infinity, QueryFilter filter = {});
    // The same along a Ray.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        QueryFilter filter = {}) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, filter);
    }
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              QueryFilter filter = {}) {
        return RaycastAll(ray.origin, ray.direction, maxDistance, filter);
    }

    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, QueryFilter filter = {});
    static std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                 float maxDistance = Mathf::Infinity,
                                                 QueryFilter filter = {});
    static int SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction,
                                  std::vector<RaycastHit>& results, float maxDistance = Mathf::Infinity,
                                  QueryFilter filter = {});

    static bool BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
                        const Quat& orientation = Quat::Identity(), float maxDistance = Mathf::Infinity,
                        QueryFilter filter = {});
    static std::vector<RaycastHit> BoxCastAll(const Vec3& center, const Vec3& halfExtents,
                                              const Vec3& direction,
                                              const Quat& orientation = Quat::Identity(),
                                              float maxDistance = Mathf::Infinity, QueryFilter filter = {});
    static int BoxCastNonAlloc(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                               std::vector<RaycastHit>& results, const Quat& orientation = Quat::Identity(),
                               float maxDistance = Mathf::Infinity, QueryFilter filter = {});

    static std::vector<Collider*> OverlapSphere(const Vec3& position, float radius, QueryFilter filter = {});
    static int OverlapSphereNonAlloc(const Vec3& position, float radius, std::vector<Collider*>& results,
                                     QueryFilter filter = {});
    static std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                             const Quat& orientation = Quat::Identity(),
                                             QueryFilter filter = {});
    static int OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents,
                                  std::vector<Collider*>& results, const Quat& orientation = Quat::Identity(),
                                  QueryFilter filter = {});
};

} // namespace Engine
