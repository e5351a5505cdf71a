#include "engine/physics/physics.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/world_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

#include <algorithm>
#include <array>
#include <string>

namespace Engine {

namespace {

constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

struct Settings {
    Vec3 gravity = kDefaultGravity;
    bool queriesHitTriggers = true;
    std::array<uint32_t, Layers::Count> collisionMasks;
    uint64_t collisionVersion = 1;

    Settings() { collisionMasks.fill(Physics::AllLayers); }
};

Settings& GetSettings() {
    static Settings settings;
    return settings;
}

std::vector<PhysicsWorld*>& Worlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

bool ValidLayer(int layer, const char* operation) {
    if (layer >= 0 && layer < Layers::Count) {
        return true;
    }
    Log::Error(std::string("Physics::") + operation + ": layer " + std::to_string(layer) + " is outside 0.." +
               std::to_string(Layers::Count - 1));
    return false;
}

} // namespace

namespace PhysicsDetail {

void RegisterWorld(PhysicsWorld* world) {
    Worlds().push_back(world);
}

void UnregisterWorld(PhysicsWorld* world) {
    std::erase(Worlds(), world);
}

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

Vec3 Physics::Gravity() {
    return GetSettings().gravity;
}

void Physics::SetGravity(const Vec3& gravity) {
    GetSettings().gravity = gravity;
}

bool Physics::QueriesHitTriggers() {
    return GetSettings().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hitTriggers) {
    GetSettings().queriesHitTriggers = hitTriggers;
}

void Physics::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!ValidLayer(layerA, "SetLayerCollision") || !ValidLayer(layerB, "SetLayerCollision")) {
        return;
    }
    Settings& settings = GetSettings();
    if (collide == !GetIgnoreLayerCollision(layerA, layerB)) {
        return;
    }
    if (collide) {
        settings.collisionMasks[layerA] |= 1u << layerB;
        settings.collisionMasks[layerB] |= 1u << layerA;
    } else {
        settings.collisionMasks[layerA] &= ~(1u << layerB);
        settings.collisionMasks[layerB] &= ~(1u << layerA);
    }
    ++settings.collisionVersion;
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA, "GetIgnoreLayerCollision") || !ValidLayer(layerB, "GetIgnoreLayerCollision")) {
        return false;
    }
    return (GetSettings().collisionMasks[layerA] & (1u << layerB)) == 0;
}

uint32_t Physics::LayerCollisionMask(int layer) {
    return layer >= 0 && layer < Layers::Count ? GetSettings().collisionMasks[layer] : 0u;
}

void Physics::ResetToDefaults() {
    Settings& settings = GetSettings();
    settings.gravity = kDefaultGravity;
    settings.queriesHitTriggers = true;
    settings.collisionMasks.fill(AllLayers);
    ++settings.collisionVersion;
}

uint64_t Physics::LayerCollisionVersion() {
    return GetSettings().collisionVersion;
}

PhysicsWorld* Physics::CurrentWorld() {
    return PhysicsDetail::CurrentWorld();
}

// ---- queries on the current world ---------------------------------------------------------------------

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = CurrentWorld();
    return world && world->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> results;
    RaycastNonAlloc(origin, direction, results, maxDistance, layerMask, triggers);
    return results;
}

int Physics::RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& results,
                             float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    results.clear();
    PhysicsWorld* world = CurrentWorld();
    return world ? world->RaycastAll(origin, direction, results, maxDistance, layerMask, triggers) : 0;
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = CurrentWorld();
    return world && world->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                               float maxDistance, uint32_t layerMask,
                                               QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> results;
    SphereCastNonAlloc(origin, radius, direction, results, maxDistance, layerMask, triggers);
    return results;
}

int Physics::SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction,
                                std::vector<RaycastHit>& results, float maxDistance, uint32_t layerMask,
                                QueryTriggerInteraction triggers) {
    results.clear();
    PhysicsWorld* world = CurrentWorld();
    return world ? world->SphereCastAll(origin, radius, direction, results, maxDistance, layerMask, triggers)
                 : 0;
}

bool Physics::BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
                      const Quat& orientation, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = CurrentWorld();
    return world &&
           world->BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vec3& center, const Vec3& halfExtents,
                                            const Vec3& direction, const Quat& orientation, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> results;
    BoxCastNonAlloc(center, halfExtents, direction, results, orientation, maxDistance, layerMask, triggers);
    return results;
}

int Physics::BoxCastNonAlloc(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                             std::vector<RaycastHit>& results, const Quat& orientation, float maxDistance,
                             uint32_t layerMask, QueryTriggerInteraction triggers) {
    results.clear();
    PhysicsWorld* world = CurrentWorld();
    return world ? world->BoxCastAll(center, halfExtents, direction, results, orientation, maxDistance,
                                     layerMask, triggers)
                 : 0;
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& position, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> results;
    OverlapSphereNonAlloc(position, radius, results, layerMask, triggers);
    return results;
}

int Physics::OverlapSphereNonAlloc(const Vec3& position, float radius, std::vector<Collider*>& results,
                                   uint32_t layerMask, QueryTriggerInteraction triggers) {
    results.clear();
    PhysicsWorld* world = CurrentWorld();
    return world ? world->OverlapSphere(position, radius, results, layerMask, triggers) : 0;
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                           const Quat& orientation, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    std::vector<Collider*> results;
    OverlapBoxNonAlloc(center, halfExtents, results, orientation, layerMask, triggers);
    return results;
}

int Physics::OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, std::vector<Collider*>& results,
                                const Quat& orientation, uint32_t layerMask,
                                QueryTriggerInteraction triggers) {
    results.clear();
    PhysicsWorld* world = CurrentWorld();
    return world ? world->OverlapBox(center, halfExtents, results, orientation, layerMask, triggers) : 0;
}

} // namespace Engine
