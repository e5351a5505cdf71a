#pragma once

#include "engine/core/vector3.h"

#include <vector>

namespace Engine {
class Node;
}

namespace Extensions {

// One-line placement helpers shared by many components.
class TransformExtension {
public:
    TransformExtension() = delete;

    // The node's world position with one component replaced.
    static void SetX(Engine::Node& node, float value);
    static void SetY(Engine::Node& node, float value);
    static void SetZ(Engine::Node& node, float value);
    // The node's local position with one component replaced.
    static void SetLocalX(Engine::Node& node, float value);
    static void SetLocalY(Engine::Node& node, float value);
    static void SetLocalZ(Engine::Node& node, float value);
    // The node's local scale with one component replaced.
    static void SetLocalScaleX(Engine::Node& node, float value);
    static void SetLocalScaleY(Engine::Node& node, float value);
    static void SetLocalScaleZ(Engine::Node& node, float value);

    // (first.x - second.x, 0, first.z - second.z): the offset on the ground plane.
    static Engine::Vec3 WidthDepthDifference(Engine::Vec3 first, Engine::Vec3 second);
    static Engine::Vec3 WidthDepthDifference(const Engine::Node& first, Engine::Vec3 second);

    // Turns a direction in the ground plane by angle degrees, +x towards +z for a positive angle (the
    // opposite sense of the engine's yaw): (x cos a - z sin a, 0, x sin a + z cos a). y comes out 0.
    static Engine::Vec3 RotateVector3(Engine::Vec3 direction, float angle);
    // Turns point around center in the ground plane like RotateVector3. The y of the result is
    // center.y + point.y (the sum; callers use only x and z).
    static Engine::Vec3 RotateVector3Around(Engine::Vec3 center, Engine::Vec3 point, float angle);

    // The node's direct children in child order.
    static std::vector<Engine::Node*> GetChildren(const Engine::Node& node);
    // Local position zero and local rotation identity; the scale is left alone.
    static void Reset(Engine::Node& node);
};

} // namespace Extensions
