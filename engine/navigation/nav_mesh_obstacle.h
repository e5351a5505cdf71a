#pragma once

#include "engine/content/enum_names.h"
#include "engine/core/bounds.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"

#include <cstdint>

namespace Engine {

class NavigationWorld;
namespace NavigationDetail {
struct CarveShape;
}

enum class NavMeshObstacleShape : uint8_t { Capsule, Box };
ENGINE_ENUM_NAMES(NavMeshObstacleShape, Capsule, Box)

// A body that cuts its footprint out of the navigation mesh while it is enabled (and active), so agents'
// paths go around it; disabling it gives the ground back. Enabling, disabling, moving the node and
// changing the shape settings take effect in the frame's Navigation phase, or at once when a path or mesh
// query comes first. The cut keeps the mesh's agent radius of clearance around the shape and reaches
// down one step height below it.
//
// Capsule: an upright cylinder of radius and height about center. Box: size about center, turned with
// the node about the vertical axis only. center and size are in the node's local space and scale with it.
class NavMeshObstacle : public Component {
public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Capsule;
    Vec3 center;
    Vec3 size = Vec3::One(); // box
    float radius = 0.5f;     // capsule
    float height = 2.0f;     // capsule
    // A moved obstacle cuts again once its cut has moved by more than this; a change of the shape
    // settings always cuts again.
    float moveThreshold = 0.1f;

    // shape ("Capsule" or "Box"), center, size, radius, height, moveThreshold; no negative lengths.
    void Reflect(FieldVisitor& visitor) override;

    void OnEnable() override;
    void OnDisable() override;

    // The box in world space around the shape it cuts (without the mesh's agent clearance), from the
    // node's current placement: for content rules about where a body blocks the way.
    Engine::Bounds WorldBounds() const;

private:
    friend class NavigationWorld;
    // The designer settings that shape the cut, to notice when they change.
    struct ShapeSettings {
        NavMeshObstacleShape shape;
        Vec3 center;
        Vec3 size;
        float radius;
        float height;
        friend bool operator==(const ShapeSettings&, const ShapeSettings&) = default;
    };
    ShapeSettings CurrentShapeSettings() const { return {shape, center, size, radius, height}; }
    // The footprint to cut, in world space, from the node's current placement.
    NavigationDetail::CarveShape WorldShape() const;
};

} // namespace Engine
