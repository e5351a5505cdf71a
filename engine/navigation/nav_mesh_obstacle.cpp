/*
 * Registers an obstacle with the scene's navigation world while it is enabled, and derives its
 * carved shape from the node's transform. The shape is recomputed on each call, so it follows the
 * node's current placement. It always stands upright: a box keeps only the node's heading, and a
 * capsule becomes a cylinder. The world bounds are built from that same shape.
 */
#include "engine/navigation/nav_mesh_obstacle.h"

#include "engine/content/field_visitor.h"
#include "engine/navigation/internal/carve_shape.h"
#include "engine/navigation/navigation_world.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Negative, NaN and infinite sizes carve nothing.
float Size(float value) {
    return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
}
} // namespace

void NavMeshObstacle::Reflect(FieldVisitor& visitor) {
    visitor.Field("shape", shape);
    visitor.Field("center", center);
    visitor.Field("size", size);
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        visitor.RejectField("size", "edge lengths must be 0 or more");
    }
    visitor.Field("radius", radius).Min(0.0f);
    visitor.Field("height", height).Min(0.0f);
    visitor.Field("moveThreshold", moveThreshold).Min(0.0f);
}

void NavMeshObstacle::OnEnable() {
    GetScene().Service<NavigationWorld>().AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    // The lookup can come back null, and then there is no world to leave.
    if (NavigationWorld* world = GetScene().FindService<NavigationWorld>()) {
        world->RemoveObstacle(*this);
    }
}

NavigationDetail::CarveShape NavMeshObstacle::WorldShape() const {
    const Node& node = GetNode();
    const Vec3 scale = node.LossyScale();
    const Vec3 absScale{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    NavigationDetail::CarveShape carve;
    carve.center = node.TransformPoint(center);
    if (shape == NavMeshObstacleShape::Capsule) {
        carve.kind = NavigationDetail::CarveShape::Kind::Cylinder;
        // A cylinder has one radius, so the larger horizontal scale wins: radius 0.5 at scale (2,
        // 1, 3) gives 1.5.
        carve.radius = Size(radius * std::max(absScale.x, absScale.z));
        carve.halfHeight = Size(0.5f * height * absScale.y);
        return carve;
    }
    carve.kind = NavigationDetail::CarveShape::Kind::Box;
    carve.halfExtents = {Size(0.5f * size.x * absScale.x), Size(0.5f * size.y * absScale.y),
                         Size(0.5f * size.z * absScale.z)};
    // The heading of the node's forward on the ground; a node facing straight up or down uses its right.
    const Vec3 forward = node.Forward();
    // Near vertical, the ground part of forward is too short to give a steady angle.
    if (forward.x * forward.x + forward.z * forward.z > 1e-6f) {
        // Yaw is 0 along +Z and a quarter turn along +X.
        carve.yawRadians = std::atan2(forward.x, forward.z);
    } else {
        const Vec3 right = node.Right();
        // At yaw a, right is (cos a, 0, -sin a), so this recovers the same angle.
        carve.yawRadians = std::atan2(-right.z, right.x);
    }
    return carve;
}

Engine::Bounds NavMeshObstacle::WorldBounds() const {
    const NavigationDetail::CarveShape carve = WorldShape();
    if (carve.kind == NavigationDetail::CarveShape::Kind::Cylinder) {
        return {carve.center, {carve.radius, carve.halfHeight, carve.radius}};
    }
    // Absolute values make the turned box's extents add up: half sizes 2 by 1 at a quarter turn
    // give 1 by 2.
    const float c = std::abs(std::cos(carve.yawRadians));
    const float s = std::abs(std::sin(carve.yawRadians));
    const Vec3 half = carve.halfExtents;
    return {carve.center, {c * half.x + s * half.z, half.y, s * half.x + c * half.z}};
}

} // namespace Engine
