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
float CarveLength(float value) {
    return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
}
} // namespace

void NavMeshObstacle::Reflect(FieldVisitor& visitor) {
    visitor.Field("shape", _shape);
    visitor.Field("center", _center);
    visitor.Field("size", _size);
    if (_size.x < 0.0f || _size.y < 0.0f || _size.z < 0.0f) {
        visitor.RejectField("size", "edge lengths must be 0 or more");
    }
    visitor.Field("radius", _radius).Min(0.0f);
    visitor.Field("height", _height).Min(0.0f);
    visitor.Field("moveThreshold", moveThreshold).Min(0.0f);
    // The inspector and live reloads write through here.
    ShapeSettingsChanged();
}

void NavMeshObstacle::SetShape(NavMeshObstacleShape shape) {
    _shape = shape;
    ShapeSettingsChanged();
}

void NavMeshObstacle::SetCenter(const Vec3& center) {
    _center = center;
    ShapeSettingsChanged();
}

void NavMeshObstacle::SetSize(const Vec3& size) {
    _size = size;
    ShapeSettingsChanged();
}

void NavMeshObstacle::SetRadius(float radius) {
    _radius = radius;
    ShapeSettingsChanged();
}

void NavMeshObstacle::SetHeight(float height) {
    _height = height;
    ShapeSettingsChanged();
}

void NavMeshObstacle::ShapeSettingsChanged() {
    if (_world) {
        _world->ObstacleReshaped(*this);
    }
}

void NavMeshObstacle::OnEnable() {
    _world = &GetScene().Service<NavigationWorld>();
    _world->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    if (NavigationWorld* world = GetScene().FindService<NavigationWorld>()) {
        world->RemoveObstacle(*this);
    }
    _world = nullptr;
}

NavigationDetail::CarveShape NavMeshObstacle::WorldShape() const {
    const Node& node = GetNode();
    const Vec3 scale = node.LossyScale();
    const Vec3 absScale{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    NavigationDetail::CarveShape carve;
    carve.center = node.TransformPoint(_center);
    if (_shape == NavMeshObstacleShape::Capsule) {
        carve.kind = NavigationDetail::CarveShape::Kind::Cylinder;
        carve.radius = CarveLength(_radius * std::max(absScale.x, absScale.z));
        carve.halfHeight = CarveLength(0.5f * _height * absScale.y);
        return carve;
    }
    carve.kind = NavigationDetail::CarveShape::Kind::Box;
    carve.halfExtents = {CarveLength(0.5f * _size.x * absScale.x), CarveLength(0.5f * _size.y * absScale.y),
                         CarveLength(0.5f * _size.z * absScale.z)};
    // The heading of the node's forward on the ground; a node facing straight up or down uses its right.
    const Vec3 forward = node.Forward();
    if (forward.x * forward.x + forward.z * forward.z > 1e-6f) {
        carve.yawRadians = std::atan2(forward.x, forward.z);
    } else {
        const Vec3 right = node.Right();
        carve.yawRadians = std::atan2(-right.z, right.x);
    }
    return carve;
}

Engine::Bounds NavMeshObstacle::WorldBounds() const {
    const NavigationDetail::CarveShape carve = WorldShape();
    if (carve.kind == NavigationDetail::CarveShape::Kind::Cylinder) {
        return {carve.center, {carve.radius, carve.halfHeight, carve.radius}};
    }
    const float c = std::abs(std::cos(carve.yawRadians));
    const float s = std::abs(std::sin(carve.yawRadians));
    const Vec3 half = carve.halfExtents;
    return {carve.center, {c * half.x + s * half.z, half.y, s * half.x + c * half.z}};
}

} // namespace Engine
