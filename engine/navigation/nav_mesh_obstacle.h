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
//
// The shape settings sit behind setters that tell the navigation world, and the world hears of the node's
// moves from the node, so a level of many obstacles costs a frame only what changed in it.
class NavMeshObstacle : public Component {
public:
    // A moved obstacle cuts again once its cut has moved by more than this; a change of the shape
    // settings always cuts again.
    float moveThreshold = 0.1f;

    NavMeshObstacleShape Shape() const { return _shape; }
    const Vec3& Center() const { return _center; }
    const Vec3& Size() const { return _size; }
    float Radius() const { return _radius; }
    float Height() const { return _height; }
    void SetShape(NavMeshObstacleShape shape);
    void SetCenter(const Vec3& center);
    void SetSize(const Vec3& size); // box
    void SetRadius(float radius);   // capsule
    void SetHeight(float height);   // capsule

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
    ShapeSettings CurrentShapeSettings() const { return {_shape, _center, _size, _radius, _height}; }
    // The footprint to cut, in world space, from the node's current placement.
    NavigationDetail::CarveShape WorldShape() const;
    // Tells the world, while this obstacle carves, to look at its settings again.
    void ShapeSettingsChanged();

    NavMeshObstacleShape _shape = NavMeshObstacleShape::Capsule;
    Vec3 _center;
    Vec3 _size = Vec3::One();
    float _radius = 0.5f;
    float _height = 2.0f;
    NavigationWorld* _world = nullptr; // while enabled
};

} // namespace Engine
