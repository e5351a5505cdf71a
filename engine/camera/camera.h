#pragma once

#include "engine/camera/camera_lens.h"
#include "engine/core/ray.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"

#include <string_view>

namespace Engine {

// The engine camera on a node: the view is the node's world position and rotation (looking along +z,
// up +y; the node's scale is ignored), perspective or orthographic, filling the whole screen.
//
// Coordinates: viewport x and y run 0..1 from the bottom-left corner of the view; screen x and y are
// pixels from the bottom-left (Screen size); in both, z is the depth in world units along the camera's
// forward axis (negative behind the camera, where x and y mean nothing).
class Camera : public Component {
public:
    static constexpr std::string_view MainCameraTag = "MainCamera";

    float FieldOfView() const { return _lens.fieldOfView; }
    // Clamped to 0.01..179 degrees.
    void SetFieldOfView(float degrees);
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    float OrthographicSize() const { return _lens.orthographicSize; }
    // Half the view's height in world units; at least 0.0001.
    void SetOrthographicSize(float size);
    float NearClipPlane() const { return _lens.nearClipPlane; }
    void SetNearClipPlane(float distance) { _lens.nearClipPlane = distance; }
    float FarClipPlane() const { return _lens.farClipPlane; }
    void SetFarClipPlane(float distance) { _lens.farClipPlane = distance; }
    const CameraLens& Lens() const { return _lens; }
    void SetLens(const CameraLens& lens);

    // Width over height of the screen.
    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The world point at the viewport/screen point's x, y and at depth z.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // The ray through a viewport/screen point (z ignored), starting on the near clip plane, with a
    // unit direction.
    Ray ViewportPointToRay(Vec3 viewport) const;
    Ray ScreenPointToRay(Vec3 screen) const;

    // Of the given scene: the camera registered with SetMain while it is active and enabled; otherwise
    // the first active and enabled camera (in the order they were enabled) on a node tagged "MainCamera";
    // otherwise, while a scene is still being loaded, the first camera in document order on a tagged node
    // that is about to be enabled; else null. Asking in OnCreate therefore finds the camera wherever it
    // sits in the document. Without a scene: the current scene's, else the newest other scene's.
    static Camera* Main();
    static Camera* Main(Scene& scene);
    // Registers the main camera of the camera's scene; null clears the current scene's.
    static void SetMain(Camera* camera);

    // Designer fields: "lens" {"fieldOfView", "orthographicSize", "nearClipPlane", "farClipPlane"} and
    // "orthographic".
    void Reflect(FieldVisitor& visitor) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the view's width and height at a depth (perspective) or anywhere (orthographic).
    void HalfExtents(float depth, float& halfWidth, float& halfHeight) const;

    CameraLens _lens;
    bool _orthographic = false;
};

} // namespace Engine
