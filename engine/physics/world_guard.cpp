/*
 * Reads a collider's world geometry and brings its centre and sizes within the engine's limits,
 * gathering every correction in one local flag so that several bad values still produce a single
 * error.
 */
#include "engine/core/log.h"
#include "engine/core/world_limits.h"
#include "engine/physics/internal/world_impl.h"

#include <cmath>

namespace Engine::PhysicsDetail {

namespace {

// A size is clamped to half the largest extent on each side of the centre.
constexpr float kMaxHalfExtent = WorldLimits::MaxExtent * 0.5f;

// Only ever raises `clamped`, so a good size cannot hide an earlier bad one. NaN and negatives,
// -infinity included, become 0; +infinity and oversized values become kMaxHalfExtent.
float GuardedSize(float value, bool& clamped) {
    if (std::isfinite(value) && value >= 0.0f && value <= kMaxHalfExtent) {
        return value;
    }
    clamped = true;
    return std::isnan(value) || value < 0.0f ? 0.0f : kMaxHalfExtent;
}

} // namespace

Vec3 GuardedPosition(const Vec3& position) {
    return WorldLimits::InRange(position) ? position : WorldLimits::Clamp(position);
}

ColliderGeometry GuardedGeometry(ColliderEntry& entry) {
    ColliderGeometry geometry = entry.collider->WorldGeometry();
    // Tested before the centre is overwritten, or its correction would go unreported.
    bool clamped = !WorldLimits::InRange(geometry.center);
    geometry.center = GuardedPosition(geometry.center);
    geometry.halfExtents = {GuardedSize(geometry.halfExtents.x, clamped),
                            GuardedSize(geometry.halfExtents.y, clamped),
                            GuardedSize(geometry.halfExtents.z, clamped)};
    geometry.radius = GuardedSize(geometry.radius, clamped);
    geometry.halfSegment = GuardedSize(geometry.halfSegment, clamped);
    // The mark lives in the entry, so later calls for it still clamp but do not log again.
    if (clamped && !entry.outsideWorldReported) {
        entry.outsideWorldReported = true;
        Log::Error("physics: the collider on '" + entry.collider->GetNode().Path() +
                   "' reaches outside the world the engine supports (positions within " +
                   std::to_string(static_cast<int>(WorldLimits::MaxCoordinate)) + ", sizes up to " +
                   std::to_string(static_cast<int>(WorldLimits::MaxExtent)) + "); it is clamped to it");
    }
    return geometry;
}

} // namespace Engine::PhysicsDetail
