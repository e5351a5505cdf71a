#pragma once

#include "engine/core/quat.h"
#include "engine/core/vector3.h"
#include "engine/physics/query_trigger_interaction.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/scene_service.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;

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
                 uint32_t layerMask, QueryTriggerInteraction triggers);
    int RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& results,
                   float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                    float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers);
    int SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                      std::vector<RaycastHit>& results, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers);
    bool BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
                 const Quat& orientation, float maxDistance, uint32_t layerMask,
                 QueryTriggerInteraction triggers);
    int BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                   std::vector<RaycastHit>& results, const Quat& orientation, float maxDistance,
                   uint32_t layerMask, QueryTriggerInteraction triggers);
    int OverlapSphere(const Vec3& position, float radius, std::vector<Collider*>& results, uint32_t layerMask,
                      QueryTriggerInteraction triggers);
    int OverlapBox(const Vec3& center, const Vec3& halfExtents, std::vector<Collider*>& results,
                   const Quat& orientation, uint32_t layerMask, QueryTriggerInteraction triggers);

    // The colliders and bodies taking part (active and enabled).
    size_t ColliderCount() const;
    size_t BodyCount() const;

    // For benchmarks: the number of hits Bullet's own all-hits rayTest finds from `from` to `to` in this
    // world as it stands (no sync), so the overhead of RaycastAll can be measured against it in one run.
    int BulletRayTestAllHits(const Vec3& from, const Vec3& to);

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Physics;

    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
