/*
 * Answers the static physics queries by forwarding them to one registered world, the one whose
 * scene owns the clock that is current at that moment. The vector-returning forms call the
 * NonAlloc forms, which empty the output and then ask the world, so a missing world yields an
 * empty result. The world is looked up again on each query and not cached. The lookup reads a
 * shared list of unowned pointers, so a world has to stay alive for as long as it is registered.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/internal/world_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

#include <algorithm>

namespace Engine {

namespace {

// Built on first use, so a world registered during another file's static initialisation still
// finds a constructed list.
std::vector<PhysicsWorld*>& Worlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

} // namespace

namespace PhysicsDetail {

// Duplicates are not checked. Registration order matters only when several worlds match the
// current clock.
void RegisterWorld(PhysicsWorld* world) {
    Worlds().push_back(world);
}

// Removes every entry equal to `world` and does nothing when there is none. It has to run before
// the world is destroyed, because CurrentWorld dereferences the entries it scans.
void UnregisterWorld(PhysicsWorld* world) {
    std::erase(Worlds(), world);
}

// Clocks are compared by address, not by the time they show, so two scenes at the same time stay
// distinct. If two worlds share a scene, the one registered first wins; a null current clock
// matches none.
PhysicsWorld* CurrentWorld() {
    const Clock* clock = Time::Current();
    for (PhysicsWorld* world : Worlds()) {
        if (&world->GetScene().GetClock() == clock) {
            return world;
        }
    }
    return nullptr;
}

} // namespace PhysicsDetail

PhysicsWorld* Physics::CurrentWorld() {
    return PhysicsDetail::CurrentWorld();
}

// ---- queries on the current world ---------------------------------------------------------------------

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      QueryFilter filter) {
    PhysicsWorld* world = CurrentWorld();
    // Without a world the && stops early, so `hit` keeps whatever the caller had in it.
    return world && world->Raycast(origin, direction, hit, maxDistance, filter);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, QueryFilter filter) {
    // The hit is thrown away, but the search is still the full nearest-hit one, so this form is no
    // cheaper than the one that reports the hit.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, filter);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            QueryFilter filter) {
    std::vector<RaycastHit> results;
    // The returned count can be ignored here, as the vector's size carries it.
    RaycastNonAlloc(origin, direction, results, maxDistance, filter);
    return results;
}

int Physics::RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& results,
                             float maxDistance, QueryFilter filter) {
    // Cleared before the lookup, so a reused vector does not keep hits from an earlier query when
    // there is no current world.
    results.clear();
    PhysicsWorld* world = CurrentWorld();
    return world ? world->RaycastAll(origin, direction, results, maxDistance, filter) : 0;
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, QueryFilter filter) {
    PhysicsWorld* world = CurrentWorld();
    return world && world->SphereCast(origin, radius, direction, hit, maxDistance, filter);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                               float maxDistance, QueryFilter filter) {
    std::vector<RaycastHit> results;
    SphereCastNonAlloc(origin, radius, direction, results, maxDistance, filter);
    return results;
}

int Physics::SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction,
                                std::vector<RaycastHit>& results, float maxDistance, QueryFilter filter) {
    results.clear();
    // Looked up once and kept in a local, so the null test and the call use the same world.
    PhysicsWorld* world = CurrentWorld();
    return world ? world->SphereCastAll(origin, radius, direction, results, maxDistance, filter) : 0;
}

bool Physics::BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
                      const Quat& orientation, float maxDistance, QueryFilter filter) {
    PhysicsWorld* world = CurrentWorld();
    return world && world->BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, filter);
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vec3& center, const Vec3& halfExtents,
                                            const Vec3& direction, const Quat& orientation, float maxDistance,
                                            QueryFilter filter) {
    std::vector<RaycastHit> results;
    BoxCastNonAlloc(center, halfExtents, direction, results, orientation, maxDistance, filter);
    return results;
}

int Physics::BoxCastNonAlloc(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                             std::vector<RaycastHit>& results, const Quat& orientation, float maxDistance,
                             QueryFilter filter) {
    results.clear();
    PhysicsWorld* world = CurrentWorld();
    return world
               ? world->BoxCastAll(center, halfExtents, direction, results, orientation, maxDistance, filter)
               : 0;
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& position, float radius, QueryFilter filter) {
    std::vector<Collider*> results;
    OverlapSphereNonAlloc(position, radius, results, filter);
    return results;
}

int Physics::OverlapSphereNonAlloc(const Vec3& position, float radius, std::vector<Collider*>& results,
                                   QueryFilter filter) {
    // clear() keeps the capacity, which is what lets a reused vector avoid new allocations.
    results.clear();
    PhysicsWorld* world = CurrentWorld();
    return world ? world->OverlapSphere(position, radius, results, filter) : 0;
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                           const Quat& orientation, QueryFilter filter) {
    std::vector<Collider*> results;
    OverlapBoxNonAlloc(center, halfExtents, results, orientation, filter);
    return results;
}

int Physics::OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, std::vector<Collider*>& results,
                                const Quat& orientation, QueryFilter filter) {
    results.clear();
    PhysicsWorld* world = CurrentWorld();
    return world ? world->OverlapBox(center, halfExtents, results, orientation, filter) : 0;
}

} // namespace Engine
