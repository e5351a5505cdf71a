/*
 * Edits one component of a node's position or scale and does small vector sums on the ground
 * plane. The setters read a whole vector, replace one component and write it back in the same
 * space, world or local. The rotation helpers take degrees and turn x and z only. The functions
 * keep no state of their own.
 */
#include "game/utilities/transform_extension.h"

#include "engine/core/mathf.h"
#include "engine/scene/node.h"

#include <cmath>

namespace Extensions {

void TransformExtension::SetX(Engine::Node& node, float value) {
    Engine::Vec3 position = node.Position();
    position.x = value;
    // The whole world position is written back, so under a rotated parent a change of world x
    // alone can alter several local components.
    node.SetPosition(position);
}

void TransformExtension::SetY(Engine::Node& node, float value) {
    Engine::Vec3 position = node.Position();
    position.y = value;
    node.SetPosition(position);
}

void TransformExtension::SetZ(Engine::Node& node, float value) {
    Engine::Vec3 position = node.Position();
    position.z = value;
    node.SetPosition(position);
}

void TransformExtension::SetLocalX(Engine::Node& node, float value) {
    Engine::Vec3 position = node.LocalPosition();
    position.x = value;
    node.SetLocalPosition(position);
}

void TransformExtension::SetLocalY(Engine::Node& node, float value) {
    Engine::Vec3 position = node.LocalPosition();
    position.y = value;
    node.SetLocalPosition(position);
}

void TransformExtension::SetLocalZ(Engine::Node& node, float value) {
    Engine::Vec3 position = node.LocalPosition();
    position.z = value;
    node.SetLocalPosition(position);
}

void TransformExtension::SetLocalScaleX(Engine::Node& node, float value) {
    Engine::Vec3 scale = node.LocalScale();
    scale.x = value;
    node.SetLocalScale(scale);
}

void TransformExtension::SetLocalScaleY(Engine::Node& node, float value) {
    Engine::Vec3 scale = node.LocalScale();
    scale.y = value;
    node.SetLocalScale(scale);
}

void TransformExtension::SetLocalScaleZ(Engine::Node& node, float value) {
    Engine::Vec3 scale = node.LocalScale();
    scale.z = value;
    node.SetLocalScale(scale);
}

Engine::Vec3 TransformExtension::WidthDepthDifference(Engine::Vec3 first, Engine::Vec3 second) {
    return {first.x - second.x, 0.0f, first.z - second.z};
}

Engine::Vec3 TransformExtension::WidthDepthDifference(const Engine::Node& first, Engine::Vec3 second) {
    return WidthDepthDifference(first.Position(), second);
}

Engine::Vec3 TransformExtension::RotateVector3(Engine::Vec3 direction, float angle) {
    const float radians = angle * Engine::Mathf::Deg2Rad;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // For angle 90 the cosine is about 0 and the sine 1, so (1, 0, 0) becomes about (0, 0, 1).
    return {direction.x * cosine - direction.z * sine, 0.0f, direction.x * sine + direction.z * cosine};
}

Engine::Vec3 TransformExtension::RotateVector3Around(Engine::Vec3 center, Engine::Vec3 point, float angle) {
    const float radians = angle * Engine::Mathf::Deg2Rad;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // The offset from the center is turned and then added back: center (2, 0, 0), point (3, 0, 0)
    // and angle 90 give dx 1, dz 0 and a result of about (2, 0, 1).
    const float dx = point.x - center.x;
    const float dz = point.z - center.z;
    return {center.x + dx * cosine - dz * sine, center.y + point.y, center.z + dx * sine + dz * cosine};
}

std::vector<Engine::Node*> TransformExtension::GetChildren(const Engine::Node& node) {
    // The caller gets a vector of its own, so attaching or removing children while walking it does
    // not disturb the loop.
    return node.Children();
}

void TransformExtension::Reset(Engine::Node& node) {
    // With both local values cleared, the node sits at its parent's origin and takes the parent's
    // orientation.
    node.SetLocalPosition(Engine::Vec3::Zero());
    node.SetLocalRotation(Engine::Quat::Identity());
}

} // namespace Extensions
