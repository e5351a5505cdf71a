/*
 * Converts points between the world, the viewport (0..1 across the view) and screen pixels, builds
 * picking rays, and finds the main camera. The conversions rest on the node's position and
 * rotation and on HalfExtents, which gives the size of the view at a depth. Viewport and screen
 * points carry the depth along the camera's forward axis in z. Cameras report to their scene's
 * CameraRegistry when enabled or disabled, and Main() asks those registries.
 */
#include "engine/camera/camera.h"
#include "engine/camera/camera_registry.h"
#include "engine/camera/screen.h"
#include "engine/content/field_visitor.h"
#include "engine/core/mathf.h"
#include "engine/core/ref.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

void CameraLens::Reflect(FieldVisitor& visitor) {
    visitor.Field("fieldOfView", fieldOfView).Range(0.01f, 179.0f);
    visitor.Field("orthographicSize", orthographicSize).Min(0.0001f);
    visitor.Field("nearClipPlane", nearClipPlane).Min(0.0f);
    visitor.Field("farClipPlane", farClipPlane).Min(0.0f);
}

void Camera::Reflect(FieldVisitor& visitor) {
    visitor.Field("lens", _lens);
    visitor.Field("orthographic", _orthographic);
}

namespace {

constexpr float MinOrthographicSize = 1e-4f;

} // namespace

void Camera::SetFieldOfView(float degrees) {
    // NaN and infinity leave the old angle in place. Otherwise 200 becomes 179 and 0 becomes 0.01:
    // at 0 the extents would vanish, and WorldToViewportPoint divides by them.
    _lens.fieldOfView = std::isfinite(degrees) ? Mathf::Clamp(degrees, 0.01f, 179.0f) : _lens.fieldOfView;
}

void Camera::SetOrthographicSize(float size) {
    _lens.orthographicSize =
        std::isfinite(size) ? Mathf::Max(size, MinOrthographicSize) : _lens.orthographicSize;
}

void Camera::SetLens(const CameraLens& lens) {
    // Goes through the setters so that both values meet the same limits as a direct call.
    SetFieldOfView(lens.fieldOfView);
    SetOrthographicSize(lens.orthographicSize);
    _lens.nearClipPlane = lens.nearClipPlane;
    _lens.farClipPlane = lens.farClipPlane;
}

float Camera::Aspect() const {
    return Screen::Aspect();
}

int Camera::PixelWidth() const {
    return Screen::Width();
}

int Camera::PixelHeight() const {
    return Screen::Height();
}

void Camera::HalfExtents(float depth, float& halfWidth, float& halfHeight) const {
    if (_orthographic) {
        halfHeight = _lens.orthographicSize;
    } else {
        // The tangent of half the angle is the half height at depth 1. With 60 degrees and depth
        // 10 this gives 0.577 * 10 = 5.77, and at aspect 2 a half width of 11.55.
        halfHeight = depth * std::tan(_lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
    }
    halfWidth = halfHeight * Aspect();
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Node& node = GetNode();
    const Vec3 local = node.Rotation().Inverse() * (world - node.Position());
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    // On the camera plane a perspective view has no extent; a point there maps far off to its side.
    const float depth = (_orthographic || std::fabs(local.z) > 1e-6f) ? local.z : 1e-6f;
    HalfExtents(depth, halfWidth, halfHeight);
    // A negative depth makes the perspective extents negative and mirrors points behind the camera
    // into the view, so callers must check z, which keeps the true depth.
    return {0.5f + local.x / (2.0f * halfWidth), 0.5f + local.y / (2.0f * halfHeight), local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// Needs the depth in z: in perspective, z = 0 gives the camera's own position whatever x and y
// are.
Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    HalfExtents(viewport.z, halfWidth, halfHeight);
    const Vec3 local{(viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * halfHeight,
                     viewport.z};
    const Node& node = GetNode();
    return node.Position() + node.Rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()),
            screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()),
            viewport.z};
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    const Node& node = GetNode();
    const float nearPlane = _lens.nearClipPlane;
    if (_orthographic) {
        const Vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearPlane});
        return {origin, node.Forward().Normalized()};
    }
    // The point at depth 1 gives the direction; the near-plane point on the same line is the origin.
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    HalfExtents(1.0f, halfWidth, halfHeight);
    const Vec3 localDirection{(viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * halfHeight,
                              1.0f};
    const Vec3 direction = node.Rotation() * localDirection;
    // direction still has a local z of 1, so scaling it by the near distance lands on the near
    // plane; a normalized one would fall short away from the centre. With 90 degrees, aspect 1 and
    // near 0.3, viewport (1, 1) starts at local (0.3, 0.3, 0.3).
    return {node.Position() + direction * nearPlane, direction.Normalized()};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Camera* Camera::Main() {
    Scene* current = Scene::Current();
    if (current) {
        if (Camera* main = Main(*current)) {
            return main;
        }
    }
    // A scene made while another is loaded (a prefab's template) becomes current without being the one
    // that is shown; the newest scene with a main camera is.
    const std::vector<Scene*>& scenes = Scene::All();
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        if (*it == current) {
            continue;
        }
        if (const CameraRegistry* registry = (*it)->FindService<CameraRegistry>()) {
            if (Camera* main = registry->Main()) {
                return main;
            }
        }
    }
    return nullptr;
}

Camera* Camera::Main(Scene& scene) {
    const CameraRegistry* registry = scene.FindService<CameraRegistry>();
    return registry ? registry->Main() : scene.Service<CameraRegistry>().Main();
}

// A camera is set in its own scene's registry, which need not be the current scene's; null goes to
// the current scene, and does nothing when there is none.
void Camera::SetMain(Camera* camera) {
    if (camera) {
        camera->GetScene().Service<CameraRegistry>().SetMain(camera);
    } else if (Scene* scene = Scene::Current()) {
        scene->Service<CameraRegistry>().SetMain(nullptr);
    }
}

void Camera::OnEnable() {
    GetScene().Service<CameraRegistry>().Enabled(*this);
}

void Camera::OnDisable() {
    // Without a registry there is nothing to take the camera out of.
    if (auto* registry = GetScene().FindService<CameraRegistry>()) {
        registry->Disabled(*this);
    }
}

} // namespace Engine
