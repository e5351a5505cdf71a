/*
 * Hands each finder's tunable members to a field visitor by name, runs the box and sphere
 * overlaps, and measures angles for the view cone. The queries read those same members at the
 * moment of the call, so a changed value counts from the next query on. Overlap shapes take their
 * layer mask and trigger mode from the nested settings record, while the other finders hold them
 * directly and pass them on through ReflectQuery.
 */
#include "engine/content/field_visitor.h"
#include "engine/core/quat.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_recorder.h"
#include "game/utilities/finders/box_cast_finder.h"
#include "game/utilities/finders/box_overlap_finder.h"
#include "game/utilities/finders/in_radius_finder.h"
#include "game/utilities/finders/in_view_finder.h"
#include "game/utilities/finders/ray_direction_finder.h"
#include "game/utilities/finders/ray_finder.h"
#include "game/utilities/finders/sphere_cast_finder.h"
#include "game/utilities/finders/sphere_overlap_finder.h"

#include <algorithm>
#include <cmath>

// The designer fields of the finder family, each in the order the finder declares them, and the few
// operations that need no element type.
namespace Utilities::Finders {

void RayFinder::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("distance", distance).Min(0.0f);
    ReflectQuery(visitor);
}

void RayDirectionFinder::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("distance", distance).Min(0.0f);
    ReflectQuery(visitor);
}

// Only Find sweeps over the distance field; FindAll and FindAllSorted take their length from the
// caller, yet all three use this radius.
void SphereCastFinder::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("distance", distance).Min(0.0f);
    visitor.Field("radius", radius).Min(0.0f);
    ReflectQuery(visitor);
}

void BoxCastFinder::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("distance", distance).Min(0.0f);
    visitor.Field("halfExtents", halfExtents);
    visitor.Field("rotation", rotation);
    ReflectQuery(visitor);
}

void InRadiusFinder::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("radius", radius).Min(0.0f);
    ReflectQuery(visitor);
}

void InViewFinder::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("radius", radius).Min(0.0f);
    // This is the full cone and the tests halve it, so 360 gives a limit of 180 degrees, the
    // widest angle arccos yields, and accepts every direction.
    visitor.Field("angle", angle).Range(0.0f, 360.0f);
    ReflectQuery(visitor);
}

void OverlapFinder::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("settings", settings);
}

void BoxOverlapFinder::Reflect(Engine::FieldVisitor& visitor) {
    // The base goes first so that the shared settings are visited ahead of the shape's own fields.
    OverlapFinder::Reflect(visitor);
    visitor.Field("halfExtents", halfExtents);
    visitor.Field("rotation", rotation);
}

// Find passes the finder's own buffer as colliders; a direct caller can pass its own list instead.
void BoxOverlapFinder::Overlap(const Engine::Vec3& position,
                               std::vector<Engine::Collider*>& colliders) const {
    Engine::Physics::OverlapBoxNonAlloc(position, halfExtents, colliders, Engine::Quat::Euler(rotation),
                                        {settings.layerMask, settings.triggerInteraction});
}

void SphereOverlapFinder::Reflect(Engine::FieldVisitor& visitor) {
    OverlapFinder::Reflect(visitor);
    visitor.Field("radius", radius).Min(0.0f);
}

void SphereOverlapFinder::Overlap(const Engine::Vec3& position,
                                  std::vector<Engine::Collider*>& colliders) const {
    Engine::Physics::OverlapSphereNonAlloc(position, radius, colliders,
                                           {settings.layerMask, settings.triggerInteraction});
}

void InViewFinder::NoteCone(const Engine::Vec3& position, const Engine::Vec3& forward) const {
    Engine::PhysicsWorld* world = Engine::Physics::CurrentWorld();
    // Without a world or a recorder nothing is noted, and query results are the same either way.
    if (Engine::QueryRecorder* recorder = world ? world->GetQueryRecorder() : nullptr) [[unlikely]] {
        Engine::RecordedQuery cone;
        cone.kind = Engine::RecordedQuery::Kind::ViewCone;
        cone.origin = position;
        cone.direction = forward;
        cone.radius = radius;
        cone.layerMask = layerMask;
        cone.angle = angle;
        recorder->Record(cone);
    }
}

bool InViewFinder::IsInView(const Engine::Node& target, const Engine::Node& finder) const {
    // The limit is inclusive: an angle of 90 accepts targets up to and including 45 degrees off
    // forward.
    return GetAngle(target, finder) <= angle * 0.5f;
}

// Only the direction is normalized here, so forward must be unit length: at length 2, a target 60
// degrees off gives a dot of 1 and reads as 0 degrees.
float InViewFinder::GetAngle(const Engine::Node& target, const Engine::Vec3& position,
                             const Engine::Vec3& forward) {
    constexpr float kDegreesPerRadian = 57.29578f;
    const Engine::Vec3 direction = (target.Position() - position).Normalized();
    // Rounding can push the dot of two unit vectors just past 1, where arccos has no value.
    const float dot = std::clamp(Engine::Vec3::Dot(forward, direction), -1.0f, 1.0f);
    return std::acos(dot) * kDegreesPerRadian;
}

float InViewFinder::GetAngle(const Engine::Node& target, const Engine::Node& finder) {
    return GetAngle(target, finder.Position(), finder.Forward());
}

} // namespace Utilities::Finders
